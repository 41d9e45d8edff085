// Where UTF-8 characters begin and end: the second byte's limits that rule
// out overlong forms, surrogates and code points past U+10FFFF, whole or
// with the character cut by the end of a field.
#include "text/utf8_chars.h"

#include <gtest/gtest.h>

#include <string>

#include "support/hex.h"

namespace tova {
namespace {

TEST(Utf8CharacterLength, TakesOnlyWellFormedCharacters) {
  const struct {
    std::string text;
    size_t length;
  } cases[] = {
      {"a", 1},
      {"\xC2\x80", 2},
      {"\xC1\xBF", 0},  // overlong
      {"\xE0\xA0\x80", 3},
      {"\xE0\x9F\xBF", 0},  // overlong
      {"\xED\x9F\xBF", 3},
      {"\xED\xA0\x80", 0},  // a surrogate
      {"\xF0\x90\x80\x80", 4},
      {"\xF0\x8F\xBF\xBF", 0},  // overlong
      {"\xF4\x8F\xBF\xBF", 4},
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xE4\xB8\xAD", 3},
      {"\xE4\xB8", 0},  // cut short
      {"\xE4\xB8\x41", 0},
      {"\x80", 0},  // no continuation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_character_length(c.text), c.length)
        << testing::hex_of(c.text);
  }
}

// A text whose end may cut its last character counts that character's
// first bytes as UTF-8 only where a well-formed character may begin so.
TEST(Utf8Reading, ACutCharacterAtTheEndObeysTheSecondByteLimits) {
  const struct {
    std::string text;
    Utf8Reading cut;    // end_may_cut
    Utf8Reading whole;  // without
  } cases[] = {
      {"ab", Utf8Reading::kAscii, Utf8Reading::kAscii},
      {"a\xE4\xB8\xAD", Utf8Reading::kBeyondAscii, Utf8Reading::kBeyondAscii},
      {"a\xE4", Utf8Reading::kBeyondAscii, Utf8Reading::kNotUtf8},
      {"a\xE4\xB8", Utf8Reading::kBeyondAscii, Utf8Reading::kNotUtf8},
      {"a\xE0\xA0", Utf8Reading::kBeyondAscii, Utf8Reading::kNotUtf8},
      {"a\xE0\x80", Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
      {"a\xED\x9F", Utf8Reading::kBeyondAscii, Utf8Reading::kNotUtf8},
      {"a\xED\xA0", Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
      {"a\xF0\x90\x80", Utf8Reading::kBeyondAscii, Utf8Reading::kNotUtf8},
      {"a\xF0\x80\x80", Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
      {"a\xF4\x8F", Utf8Reading::kBeyondAscii, Utf8Reading::kNotUtf8},
      {"a\xF4\x90", Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
      {"a\xE4\x41", Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
      {"\xE4\xB8 ", Utf8Reading::kNotUtf8, Utf8Reading::kNotUtf8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_reading(c.text, true), c.cut) << testing::hex_of(c.text);
    EXPECT_EQ(utf8_reading(c.text), c.whole) << testing::hex_of(c.text);
  }
}

}  // namespace
}  // namespace tova
