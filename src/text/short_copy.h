// Copies and fills of a few bytes to a few hundred: a field's value, a
// report column, a slot, a line.  Up to kShortRun bytes they are made of
// moves of fixed sizes, the last of which overlaps the one before: a
// compiler that sees such a size bounded may expand a plain memcpy or
// memset into a string instruction whose start-up costs more than the copy
// itself, and the C library's call costs about as much again on lines this
// short.  Longer runs go to the C library.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace tova {

inline constexpr size_t kShortRun = 256;

// Copies the first and the last k bytes of n (k <= n <= 2k): together they
// are all n, and k is a constant, so each copy is a few plain moves.
template <size_t k>
inline void copy_both_ends(char* to, const char* from, size_t n) {
  std::memcpy(to, from, k);
  std::memcpy(to + n - k, from + n - k, k);
}

// Copies n bytes from `from` to `to`; the two ranges must not overlap.
// There is no loop: a compiler makes a loop of copies into the string
// instruction again.
inline void copy_short(char* to, const char* from, size_t n) {
  if (n > kShortRun) {
    std::memcpy(to, from, n);
  } else if (n > 128) {
    copy_both_ends<128>(to, from, n);
  } else if (n > 64) {
    copy_both_ends<64>(to, from, n);
  } else if (n > 32) {
    copy_both_ends<32>(to, from, n);
  } else if (n >= 16) {
    copy_both_ends<16>(to, from, n);
  } else if (n >= 8) {
    copy_both_ends<8>(to, from, n);
  } else if (n >= 4) {
    copy_both_ends<4>(to, from, n);
  } else if (n > 0) {
    // One, two or three bytes: the first, the middle and the last.
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Runs of blanks and of zero bytes to copy fills from, so that a fill is a
// short copy too.
template <char kByte>
inline constexpr auto kRunOf = [] {
  std::array<char, kShortRun> run{};
  run.fill(kByte);
  return run;
}();

// Writes n bytes of `byte` from `to` on: runs of blanks and of zero bytes
// up to kShortRun as short copies, anything else through the C library.
inline void fill_short(char* to, char byte, size_t n) {
  const char* run = byte == ' '    ? kRunOf<' '>.data()
                    : byte == '\0' ? kRunOf<'\0'>.data()
                                   : nullptr;
  if (run != nullptr && n <= kShortRun) {
    copy_short(to, run, n);
  } else {
    std::memset(to, byte, n);
  }
}

inline void blank_short(char* to, size_t n) {
  fill_short(to, ' ', n);
}

}  // namespace tova
