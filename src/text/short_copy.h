// Copies and blank fills of a few bytes to a few hundred: a field's value,
// a report column, a margin.  They are made of moves of fixed sizes, the
// last of which overlaps the one before, because a compiler that sees such
// a size bounded may expand a plain memcpy or memset into a string
// instruction whose start-up costs more than the short copy itself.
#pragma once

#include <cstddef>
#include <cstring>

namespace tova {

// Copies n bytes from `from` to `to`; the two ranges must not overlap.
inline void copy_short(char* to, const char* from, size_t n) {
  if (n >= 16) {
    for (size_t at = 0; at + 16 < n; at += 16) {
      std::memcpy(to + at, from + at, 16);
    }
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    // One, two or three bytes: the first, the middle and the last.
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Writes n blanks from `to` on.
inline void blank_short(char* to, size_t n) {
  static constexpr char kBlanks[17] = "                ";
  if (n >= 16) {
    for (size_t at = 0; at + 16 < n; at += 16)
      std::memcpy(to + at, kBlanks, 16);
    std::memcpy(to + n - 16, kBlanks, 16);
  } else if (n >= 8) {
    std::memcpy(to, kBlanks, 8);
    std::memcpy(to + n - 8, kBlanks, 8);
  } else if (n >= 4) {
    std::memcpy(to, kBlanks, 4);
    std::memcpy(to + n - 4, kBlanks, 4);
  } else if (n > 0) {
    to[0] = ' ';
    to[n / 2] = ' ';
    to[n - 1] = ' ';
  }
}

}  // namespace tova
