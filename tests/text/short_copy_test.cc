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

TEST(ShortCopy, BlanksExactlyTheRangeForEverySize) {
  for (size_t n = 0; n <= kLargest; ++n) {
    std::string target(kGuard + kLargest + kGuard, '#');
    blank_short(target.data() + kGuard, n);
    const std::string expected = std::string(kGuard, '#') +
                                 std::string(n, ' ') +
                                 std::string(kLargest - n + kGuard, '#');
    ASSERT_EQ(target, expected) << "n = " << n;
  }
}

}  // namespace
}  // namespace tova
