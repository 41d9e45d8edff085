// Copies and fills of a few bytes to a few hundred: a field's value, a
// report column, a slot, a line.  Up to kShortRun bytes they are made of
// moves of fixed sizes, the last of which overlaps the one before: a
// compiler that sees such a size bounded may expand a plain memcpy or
// memset into a string instruction whose start-up costs more than the copy
// itself, and the C library's call costs about as much again on lines this
// short.  Longer runs go to the C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tova {

inline constexpr size_t kShortRun = 256;

// Copies n bytes from `from` to `to`; the two ranges must not overlap.
inline void copy_short(char* to, const char* from, size_t n) {
  if (n > kShortRun) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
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

// Writes n bytes of `byte` from `to` on.
inline void fill_short(char* to, char byte, size_t n) {
  if (n > kShortRun) {
    std::memset(to, byte, n);
    return;
  }
  // The byte in every byte of a word, stored 8 or 16 bytes at a time.
  const uint64_t word = 0x0101010101010101u * static_cast<unsigned char>(byte);
  char run[16];
  std::memcpy(run, &word, 8);
  std::memcpy(run + 8, &word, 8);
  if (n >= 16) {
    for (size_t at = 0; at + 16 < n; at += 16) std::memcpy(to + at, run, 16);
    std::memcpy(to + n - 16, run, 16);
  } else if (n >= 8) {
    std::memcpy(to, run, 8);
    std::memcpy(to + n - 8, run, 8);
  } else if (n >= 4) {
    std::memcpy(to, run, 4);
    std::memcpy(to + n - 4, run, 4);
  } else if (n > 0) {
    to[0] = byte;
    to[n / 2] = byte;
    to[n - 1] = byte;
  }
}

inline void blank_short(char* to, size_t n) {
  fill_short(to, ' ', n);
}

}  // namespace tova
