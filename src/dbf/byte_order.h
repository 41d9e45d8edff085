// Numbers stored as bytes in tables and memo files: little-endian in dBASE's
// headers and FoxPro's binary fields, big-endian in FoxPro's memo blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tova {

// The `size` bytes (at most 8) at `at` of `bytes` as a little-endian number.
inline uint64_t little_endian(std::span<const char> bytes, size_t at,
                              size_t size) {
  uint64_t value = 0;
  for (size_t i = size; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// The `size` bytes (at most 8) at `at` of `bytes` as a big-endian number.
inline uint64_t big_endian(std::span<const char> bytes, size_t at,
                           size_t size) {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

}  // namespace tova
