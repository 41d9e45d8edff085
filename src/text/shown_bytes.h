// Bytes of unknown origin written out for a reader, so that none of them
// can act on a terminal: a byte as "<1B>", and a piece of text (a token of a
// table, quoted in a message) with every byte that is not printable ASCII
// written out so and the whole cut to a length a message can hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tova {

// Appends the byte as "<" two hexadecimal digits ">".
void append_shown_byte(unsigned char byte, std::string& out);

// `text` with every byte outside printable ASCII (0x20..0x7E) written out as
// "<1B>"; cut behind its first `limit` bytes, with "..." where it was cut.
std::string shown_ascii(std::string_view text, size_t limit);

}  // namespace tova
