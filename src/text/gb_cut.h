// Cutting GB2312 text without splitting a double-byte character: a byte of
// 0xA1 or above is half of one.
#pragma once

#include <cstddef>

namespace tova {

// How many of the first `n` bytes of `text` (which holds at least n) to take
// so that the last one taken does not begin a double-byte character: n, or
// n - 1 when the run of high bytes ending at byte n - 1 is odd.  A last byte
// below `last_byte_threshold` ends no character.
size_t whole_character_length(const char* text, size_t n,
                              unsigned char last_byte_threshold);

}  // namespace tova
