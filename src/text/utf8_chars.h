// Where UTF-8 characters begin and end in a byte text: for the tables that
// today's programs write in UTF-8, and for telling a UTF-8 file from a
// GB2312 one.
#pragma once

#include <cstddef>
#include <string_view>

namespace tova {

// The bytes of the character that a UTF-8 lead byte begins: 1 for ASCII,
// 2 to 4, 0 for a byte that begins none.
size_t utf8_sequence_length(unsigned char lead);

// The length of the well-formed UTF-8 character that begins `text`, or 0
// when its first byte begins none (a stray continuation byte, an overlong
// form, a surrogate, a sequence cut short).
size_t utf8_character_length(std::string_view text);

// How a byte text reads as UTF-8: ASCII alone, well-formed UTF-8 that holds
// characters beyond ASCII, or no UTF-8 at all.  With `end_may_cut`, a
// character that the end of the text cuts short still counts as well-formed
// (a value cut to the length of its field).
enum class Utf8Reading { kAscii, kBeyondAscii, kNotUtf8 };
Utf8Reading utf8_reading(std::string_view text, bool end_may_cut = false);

}  // namespace tova
