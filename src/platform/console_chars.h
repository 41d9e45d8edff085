// The shape of GB18030 characters in a byte stream (GB2312 is a part of it):
// where one character ends, so that console text and report views are cut
// and converted only at character boundaries.
#pragma once

#include <cstddef>
#include <string_view>

namespace tova {

enum class GbShape {
  kAscii,       // one byte below 0x80
  kDoubleByte,  // a lead byte 0x81..0xFE and a trail byte
  kFourByte,    // lead, digit, lead, digit
  kInvalid,     // one byte that begins no character
  kUnfinished,  // the bytes end inside a character that may yet be completed
};

struct GbChar {
  GbShape shape;
  size_t length;  // bytes of the character; for kUnfinished, all that is there
};

// The character at the front of `bytes`, which must not be empty.
GbChar gb_char_at(std::string_view bytes);

}  // namespace tova
