/*
 * Checks parsing of decimal text into 16-bit words that wrap at 65536, and the printing of words
 * as decimals and of bytes as hex digits.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

// White space may come before a sign but not after it, and text without leading digits gives 0.
// Larger values keep their low 16 bits: 70000 - 65536 = 4464, and -65535 + 65536 = 1.
TEST(ParseWord, ReadsDecimalsAsSixteenBitWords) {
  const struct {
    const char* text;
    uint16_t value;
  } cases[] = {
      {"12", 12},
      {"  \t\r\n\v\f7x", 7},
      {"+2", 2},
      {"-1", 65535},
      {"70000", 4464},
      {"40000", 40000},
      {"", 0},
      {"x12", 0},
      {"- 5", 0},
      {"007", 7},
      {"65536", 0},
      {"-65535", 1},
      {"99999999999", 0xE7FF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_word(c.text), c.value) << "[" << c.text << "]";
  }
}

TEST(ParseWord, ReportsWhereTheDigitsEnd) {
  const char* text = " 12/B=3";
  const char* end = nullptr;
  EXPECT_EQ(parse_word(text, &end), 12);
  // One blank and two digits put the end at offset 3, on the slash.
  EXPECT_EQ(end, text + 3);
}

TEST(Decimals, ShowWordsSignedOrUnsigned) {
  // From 32768 up the signed form is the word less 65536: 40000 - 65536 = -25536.
  EXPECT_EQ(signed_decimal(40000), "-25536");
  EXPECT_EQ(signed_decimal(65535), "-1");
  EXPECT_EQ(signed_decimal(7), "7");
  EXPECT_EQ(unsigned_decimal(40000), "40000");
}

TEST(HexBytes, ShowTwoUpperCaseDigits) {
  const struct {
    uint8_t byte;
    const char* digits;
  } cases[] = {
      {0x00, "00"}, {0x0A, "0A"}, {0x1B, "1B"}, {0xA1, "A1"}, {0xFF, "FF"}};
  for (const auto& c : cases) {
    EXPECT_EQ(hex_digits(c.byte), c.digits);
    EXPECT_EQ(hex_byte(c.byte), std::string("0x") + c.digits);
  }
}

}  // namespace
}  // namespace tova
