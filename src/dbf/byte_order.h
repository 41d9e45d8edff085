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

// The fixed-width numbers of the formats, each at `at` of `bytes`, which
// the caller has checked to hold them.
inline uint16_t little_endian_16(std::span<const char> bytes, size_t at) {
  return static_cast<uint16_t>(little_endian(bytes, at, 2));
}

inline uint32_t little_endian_32(std::span<const char> bytes, size_t at) {
  return static_cast<uint32_t>(little_endian(bytes, at, 4));
}

inline uint64_t little_endian_64(std::span<const char> bytes, size_t at) {
  return little_endian(bytes, at, 8);
}

inline uint16_t big_endian_16(std::span<const char> bytes, size_t at) {
  return static_cast<uint16_t>(big_endian(bytes, at, 2));
}

inline uint32_t big_endian_32(std::span<const char> bytes, size_t at) {
  return static_cast<uint32_t>(big_endian(bytes, at, 4));
}

}  // namespace tova
