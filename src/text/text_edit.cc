/*
 * Edits texts in the caller's own buffer: trimming and cutting put zeros over bytes, overwrite
 * copies new ones in.
 */
#include "text/text_edit.h"

#include <algorithm>
#include <cstring>

namespace tova {

char* trim_spaces(char* text) {
  size_t n = std::strlen(text);
  // For a text of blanks alone the loop clears index 0 too, leaving an empty text.
  while (n != 0) {
    --n;
    if (text[n] != ' ') break;
    text[n] = '\0';
  }
  while (*text == ' ') ++text;
  return text;
}

int16_t char_position(const char* text, unsigned char byte) {
  for (int16_t count = 1;; ++count, ++text) {
    const auto c = static_cast<unsigned char>(*text);
    if (c == 0) return 0;
    if (c == byte) return count;
  }
}

int16_t strip_newline(char* text) {
  const int16_t p = char_position(text, '\n');
  if (p > 0) text[p - 1] = '\0';
  return p;
}

size_t overwrite(std::span<char> buffer, size_t at, std::string_view bytes) {
  // Tested before the subtraction below, which would wrap for a position past the last byte.
  if (buffer.empty() || at >= buffer.size() - 1) return 0;
  const size_t n = std::min(bytes.size(), buffer.size() - 1 - at);
  std::memcpy(buffer.data() + at, bytes.data(), n);
  return n;
}

}  // namespace tova
