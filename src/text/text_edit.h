// In-place editing of zero-terminated byte texts.  GB2312 bytes are bytes
// like any other here; positions and lengths count bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace tova {

// Removes the trailing blanks (0x20 only) in place and returns the position
// of the first byte that is not a blank; leading blanks stay in the buffer.
char* trim_spaces(char* text);

// The length of `text` without its trailing blanks (0x20 only).  Eight
// blanks are compared at a time first: values and lines that end in a wide
// column or slot often end in many.
inline size_t length_without_trailing_blanks(std::string_view text) {
  size_t end = text.size();
  while (end >= 8 && std::memcmp(text.data() + end - 8, "        ", 8) == 0) {
    end -= 8;
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return end;
}

// 1-based position of the first byte equal to `byte`, 0 when there is none
// before the terminating zero (so asking for the zero itself gives 0).
int16_t char_position(const char* text, unsigned char byte);

// Cuts the text at its first LF and returns that byte's 1-based position, or
// 0 when the text holds no LF.
int16_t strip_newline(char* text);

// Writes `bytes` over the buffer from `at` on, as far as the buffer holds
// them: its last byte is never written, so a zero-filled buffer stays
// terminated.  Returns the number of bytes written.
size_t overwrite(std::span<char> buffer, size_t at, std::string_view bytes);

}  // namespace tova
