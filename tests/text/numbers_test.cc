/*
 * Checks reading decimal text into 32 and 16 bit numbers and writing numbers as decimal or
 * hexadecimal text. Reading skips leading white space, takes one sign and stops at the first
 * character that is no digit; without digits the result is 0.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

// A word is the low 16 bits of the double word read from the same text.
TEST(ParseNumbers, KeepTheLow32Or16Bits) {
  // Large numbers wrap: 99999999999 less 23 times 2^32 is 1215752191, whose low 16 bits are
  // 0xE7FF. A minus counts modulo 2^32 too, so -65535 becomes 4294901761 and its word 1.
  const struct {
    const char* text;
    uint32_t dword;
    uint16_t word;
  } cases[] = {
      {"12", 12, 12},
      {"  \t\r\n\v\f7x", 7, 7},
      {"+2", 2, 2},
      {"-1", 4294967295u, 65535},
      {"70000", 70000, 4464},
      {"40000", 40000, 40000},
      {"", 0, 0},
      {"x12", 0, 0},
      {"- 5", 0, 0},
      {"007", 7, 7},
      {"65536", 65536, 0},
      {"-65535", 4294901761u, 1},
      {"4294967295", 4294967295u, 65535},
      {"4294967296", 0, 0},
      {"-4294967295", 1, 1},
      {"99999999999", 1215752191u, 0xE7FF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_dword(c.text), c.dword) << "[" << c.text << "]";
    EXPECT_EQ(parse_word(c.text), c.word) << "[" << c.text << "]";
  }
}

TEST(ParseWord, ReportsWhereTheDigitsEnd) {
  const char* text = " 12/B=3";
  const char* end = nullptr;
  EXPECT_EQ(parse_word(text, &end), 12);
  // The blank counts towards the position: one blank and two digits put the end at the slash.
  EXPECT_EQ(end, text + 3);
}

TEST(Decimals, ShowWordsAndDoubleWordsSignedOrUnsigned) {
  // The argument's type decides the sign: 40000 as a word is 40000 - 65536 = -25536, as a double
  // word it stays 40000.
  EXPECT_EQ(signed_decimal(uint16_t{40000}), "-25536");
  EXPECT_EQ(signed_decimal(uint16_t{65535}), "-1");
  EXPECT_EQ(signed_decimal(uint16_t{7}), "7");
  EXPECT_EQ(signed_decimal(uint32_t{40000}), "40000");
  EXPECT_EQ(signed_decimal(uint32_t{4294967295u}), "-1");
  EXPECT_EQ(signed_decimal(uint32_t{2147483648u}), "-2147483648");
  EXPECT_EQ(unsigned_decimal(40000), "40000");
  EXPECT_EQ(unsigned_decimal(4294967295u), "4294967295");
  // 2^32 is one more than a double word holds, so Decimal must take a wider value.
  EXPECT_EQ(Decimal(4294967296).text(), "4294967296");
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
