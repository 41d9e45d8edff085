#include "sample/row_text.h"

#include <algorithm>

namespace tova {

void put_text(std::string& row, size_t at, std::string_view text) {
  if (at >= row.size()) return;
  const size_t kept = std::min(text.size(), row.size() - at);
  row.replace(at, kept, text.substr(0, kept));
}

size_t whole_chars_within(std::string_view text, size_t limit) {
  size_t length = 0;
  while (length < text.size()) {
    const bool is_double = static_cast<unsigned char>(text[length]) > 0xA0;
    // A lead byte at the very end has no second byte to pair with.
    const size_t next = std::min(length + (is_double ? 2 : 1), text.size());
    if (next > limit) break;
    length = next;
  }
  return length;
}

}  // namespace tova
