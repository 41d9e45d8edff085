// Where GB2312 characters begin and end in a byte text, the one home of that
// rule: the shape of GB18030 characters (GB2312 is a part of it) for console
// and report views, which convert only whole characters, and the cuts of
// report values and generated rows, which never split a double-byte
// character.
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

// True when the character that begins `character` (as gb_char_at finds it)
// stands for a control that a terminal acts on instead of showing: a byte
// below 0x20, 0x7F, or one of the four-byte forms 81 30 81 30 to 81 30 84 31,
// which GB18030 gives to the C1 controls U+0080 to U+009F.  A viewer shows
// such a character as a visible substitute, never as itself.
bool is_control_char(std::string_view character);

// How many of the first `n` bytes of `text` (which holds at least n) to take
// so that the last one taken does not begin a double-byte character: n, or
// n - 1 when the run of high bytes (0xA1 and above) ending at byte n - 1 is
// odd.  A last byte below `last_byte_threshold` ends no character: the two
// report engines differ there (0xA0 and 0xA1).
size_t whole_character_length(const char* text, size_t n,
                              unsigned char last_byte_threshold);

// Length of the longest front of `text` made of whole characters that is at
// most `limit` bytes long.  A byte above 0xA0 and the byte behind it are one
// GB2312 character; every other byte is a character by itself.
size_t whole_chars_within(std::string_view text, size_t limit);

}  // namespace tova
