// Bytes written out for a reader, and the control characters of GB18030
// that a viewer must never pass on as themselves.
#include "text/shown_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gb_chars.h"

namespace tova {
namespace {

using namespace std::string_literals;

TEST(ShownAscii, WritesOutEveryOtherByteAndCutsLongText) {
  const struct {
    std::string text;
    size_t limit;
    std::string shown;
  } cases[] = {
      {"ESC", 40, "ESC"},
      {"\x1b[2J", 40, "<1B>[2J"},
      {"a\0b\x7F\xC2\x9B"s, 40, "a<00>b<7F><C2><9B>"},
      {std::string(100, 'x'), 8, "xxxxxxxx..."},
      {"\x1b\x1b\x1b", 2, "<1B><1B>..."},
      {"", 4, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown_ascii(c.text, c.limit), c.shown);
  }
}

TEST(GbControlChars, AreTheAsciiControlsAndTheFourByteFormsOfC1) {
  const struct {
    std::string character;
    bool control;
  } cases[] = {
      {"\x1b", true},
      {"\x7f", true},
      {"\t", true},
      {"A", false},
      {"\x81\x30\x81\x30", true},   // U+0080
      {"\x81\x30\x83\x37", true},   // U+009B, CSI
      {"\x81\x30\x84\x31", true},   // U+009F
      {"\x81\x30\x84\x32", false},  // U+00A0, no control
      {"\x82\x30\x81\x30", false},
      {"\xB0\xA1", false},  // a GB2312 character
      {"\x81\x30", false},  // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_control_char(c.character), c.control)
        << ::testing::PrintToString(c.character);
  }
}

}  // namespace
}  // namespace tova
