/*
 * Checks the byte-wise text helpers: measuring and trimming blanks, finding a character, cutting
 * at a line end and changing to upper case. Trimming, cutting and upper-casing write into the
 * caller's buffer, so those tests pass writable strings and then look at what is left in them.
 * Bytes with the top bit set run through the cases because GB2312 text must pass unharmed.
 */
#include "text/text_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "text/ascii.h"

namespace tova {
namespace {

struct TrimCase {
  std::string text;
  std::string buffer_after;  // up to the first zero
  // Distance from the buffer's start to the returned pointer; leading blanks stay in the buffer
  // and are only stepped over.
  size_t returned_offset;
};

TEST(LengthWithoutTrailingBlanks, CountsUpToTheLastByteThatIsNoBlank) {
  const struct {
    std::string text;
    size_t length;
  } cases[] = {
      {"", 0},
      {"        ", 0},                        // eight at a time, to nothing
      {std::string(21, ' '), 0},              // and the odd ones behind
      {"a" + std::string(17, ' '), 1},        // both steps
      {"  a b" + std::string(8, ' '), 5},     // leading blanks count
      {"ab\t", 3},                            // only 0x20 is a blank
      {"\xB1\xED" + std::string(9, ' '), 2},  // GB2312 bytes are no blanks
      {std::string(7, ' ') + "x", 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(length_without_trailing_blanks(c.text), c.length)
        << "[" << c.text << "]";
  }
}

TEST(TrimSpaces, RemovesTrailingBlanksAndSkipsLeadingOnes) {
  const TrimCase cases[] = {
      {"", "", 0},
      {"   ", "", 0},
      {"  a b  ", "  a b", 2},
      {"\tab\t", "\tab\t", 0},
      {"ab", "ab", 0},
  };
  for (const auto& c : cases) {
    std::string buffer = c.text;
    char* start = trim_spaces(buffer.data());
    // c_str() makes the comparison stop at the first zero, where the trimmed text ends.
    EXPECT_EQ(std::string(buffer.c_str()), c.buffer_after)
        << "[" << c.text << "]";
    EXPECT_EQ(static_cast<size_t>(start - buffer.data()), c.returned_offset)
        << "[" << c.text << "]";
  }
}

TEST(TrimSpaces, TurnsEveryBlankOfAnAllBlankTextIntoZero) {
  std::string buffer = "   ";
  trim_spaces(buffer.data());
  // Compares all three bytes; a C string comparison would pass with only the first one cleared.
  EXPECT_EQ(buffer, std::string(3, '\0'));
}

TEST(CharPosition, FindsTheFirstOccurrenceCountingFromOne) {
  EXPECT_EQ(char_position("abc", 'a'), 1);
  EXPECT_EQ(char_position("abc", 'c'), 3);
  EXPECT_EQ(char_position("abc", 'z'), 0);
  EXPECT_EQ(char_position("", 'a'), 0);
  // The terminating zero does not count as a match.
  EXPECT_EQ(char_position("abc", 0), 0);
  EXPECT_EQ(char_position("a/b/c", '/'), 2);
  EXPECT_EQ(char_position("\xB0\xA1x", 0xA1), 2);
}

TEST(StripNewline, CutsAtTheFirstLineEnd) {
  std::string two_lines = "ab\ncd\n";
  // The result is the line end's position counted from one, or 0 when there is none.
  EXPECT_EQ(strip_newline(two_lines.data()), 3);
  EXPECT_STREQ(two_lines.c_str(), "ab");

  std::string lone = "\n";
  EXPECT_EQ(strip_newline(lone.data()), 1);
  EXPECT_STREQ(lone.c_str(), "");

  std::string none = "ab";
  EXPECT_EQ(strip_newline(none.data()), 0);
  EXPECT_EQ(none, "ab");
}

TEST(UpperAscii, ChangesOnlyLettersAToZ) {
  // The brace and the backquote border a to z in ASCII, and 0xE1 and 0xE2 are a and b with the top
  // bit set.
  std::string text = "abz{`AZ\xB0\xE1\xE2";
  upper_ascii(text.data());
  EXPECT_EQ(text, "ABZ{`AZ\xB0\xE1\xE2");
}

}  // namespace
}  // namespace tova
