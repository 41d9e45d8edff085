/*
 * Renders bytes as printable ASCII, with hexadecimal in angle brackets for the rest.
 */
#include "text/shown_bytes.h"

#include "text/numbers.h"

namespace tova {

void append_shown_byte(unsigned char byte, std::string& out) {
  out += '<';
  out += hex_digits(byte);
  out += '>';
}

std::string shown_ascii(std::string_view text, size_t limit) {
  std::string shown;
  for (size_t i = 0; i < text.size() && i < limit; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      append_shown_byte(byte, shown);
    }
  }
  // The limit counts bytes read, not characters written: 40 control bytes under a limit of 40 give
  // 160 characters and no dots.
  if (text.size() > limit) shown += "...";
  return shown;
}

}  // namespace tova
