/*
 * Checks page ranges given as text: parse_page_range reads a page or two ends joined by a dash,
 * page_range_text writes the range back, and holds tests a page against both ends. A first page
 * left out becomes 0, a last page left out kHighest. Refused text gives no range and fills the
 * error.
 */
#include "text/page_range.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(PageRange, ReadsEitherEndLeftOut) {
  // Equal ends are shown as one number, so 4-4 comes back as 4, and 2147483647 stays itself
  // although its last page is kHighest, which elsewhere shows as an open end.
  const struct {
    const char* text;
    int64_t first, last;
    const char* shown;
  } cases[] = {
      {"3-5", 3, 5, "3-5"},
      {"1500-", 1500, PageRange::kHighest, "1500-"},
      {"-20", 0, 20, "-20"},
      {"7", 7, 7, "7"},
      {"0", 0, 0, "0"},
      {"0-", 0, PageRange::kHighest, "0-"},
      {"4-4", 4, 4, "4"},
      {"2147483647", PageRange::kHighest, PageRange::kHighest, "2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto range = parse_page_range(c.text, error);
    ASSERT_TRUE(range) << error;
    EXPECT_EQ(range->first, c.first);
    EXPECT_EQ(range->last, c.last);
    EXPECT_EQ(page_range_text(*range), c.shown);
  }
}

TEST(PageRange, RefusesWhatIsNoRange) {
  // 2147483648 is one past kHighest and must be refused, not wrapped or cut to the limit.
  for (const char* text :
       {"", "-", "x", "3-x", "3--5", "0--0", "--0", "+3", "-3-", " 3", "3 ",
        "2147483648", "99999999999", "1-2-3", "3.5", "5-3", "\x1B[2J"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(parse_page_range(text, error));
    EXPECT_FALSE(error.empty());
    // The last text holds an escape sequence; a message repeating its raw ESC would make a
    // terminal act on it.
    EXPECT_EQ(error.find('\x1B'), std::string::npos);
  }
}

// A sign is no digit: "3--5" is no range at all, not one that ends before
// it begins.
TEST(PageRange, TellsWhyItRefuses) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"3--5", "(such as 3-5 or 1500-), not 3--5"},
      {"0--0", "(such as 3-5 or 1500-), not 0--0"},
      {"--0", "(such as 3-5 or 1500-), not --0"},
      {"5-3", "the range of pages 5-3 ends before it begins"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(parse_page_range(c.text, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(PageRange, HoldsItsEnds) {
  const PageRange range{3, 5};
  EXPECT_FALSE(range.holds(2));
  EXPECT_TRUE(range.holds(3));
  EXPECT_TRUE(range.holds(5));
  EXPECT_FALSE(range.holds(6));
  // Even a range with default ends leaves out negative pages.
  EXPECT_FALSE(PageRange{}.holds(-1));
}

}  // namespace
}  // namespace tova
