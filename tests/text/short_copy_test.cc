#include "text/short_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace tova {
namespace {

// Every size a value, column or margin can have, and some past: each piece
// of the overlapping moves must land inside the range and cover all of it.
constexpr size_t kLargest = 300;
constexpr size_t kGuard = 32;

std::string numbered_bytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

TEST(ShortCopy, CopiesExactlyTheRangeForEverySize) {
  const std::string source = numbered_bytes(kLargest);
  for (size_t n = 0; n <= kLargest; ++n) {
    std::string target(kGuard + kLargest + kGuard, '#');
    copy_short(target.data() + kGuard, source.data(), n);
    const std::string expected = std::string(kGuard, '#') +
                                 source.substr(0, n) +
                                 std::string(kLargest - n + kGuard, '#');
    ASSERT_EQ(target, expected) << "n = " << n;
  }
}

// Blanks for margins and slots, zero bytes for clearing the work line, and
// a byte with its top bit set, which must not spread into the others.
TEST(ShortCopy, FillsExactlyTheRangeForEverySize) {
  for (const char byte : {' ', '\0', '\xA1'}) {
    for (size_t n = 0; n <= kLargest; ++n) {
      std::string target(kGuard + kLargest + kGuard, '#');
      fill_short(target.data() + kGuard, byte, n);
      const std::string expected = std::string(kGuard, '#') +
                                   std::string(n, byte) +
                                   std::string(kLargest - n + kGuard, '#');
      ASSERT_EQ(target, expected)
          << "n = " << n << ", byte " << int{static_cast<unsigned char>(byte)};
    }
  }
}

}  // namespace
}  // namespace tova
