#include "platform/console_codec.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "support/gb.h"
#include "support/locale.h"
#include "text/gb_chars.h"

namespace tova {
namespace {

using testing::gb;

// The codec of a C.UTF-8 process.
class Utf8Console : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!locale_.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    codec_ = make_utf8_codec();
    ASSERT_NE(codec_, nullptr);
  }

  testing::ScopedCtypeLocale locale_{"C.UTF-8"};
  std::unique_ptr<ConsoleCodec> codec_;
};

// The column a UTF-8 terminal leaves free behind a box-drawing character
// carries its line on to the right, in the weight of its right arm; other
// narrow characters get a blank.
TEST_F(Utf8Console, ShowsNarrowDoubleByteCharactersTwoColumnsWide) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"┌─┬─┐", "┌───┬───┐ "},
      {"┏━━┯━━┓", "┏━━━━━┯━━━━━┓ "},
      {"┃  │  ┃", "┃   │   ┃ "},
      {"┠──┼──┨", "┠─────┼─────┨ "},
      {"┗━━┷━━┛", "┗━━━━━┷━━━━━┛ "},
      // Mixed weights: the right arm decides.
      {"┍┎┕┖┝┞┮┭┾┽╊╉", "┍━┎─┕━┖─┝━┞─┮━┭─┾━┽─╊━╉─"},
      // Dashed lines go on dashed; arms to the left only get a blank.
      {"┄┅┈┉┆┤┫╋", "┄┄┅┅┈┈┉┉┆ ┤ ┫ ╋━"},
      {"│中│文│", "│ 中│ 文│ "},
      {"ＺＯＬＫ的程序", "ＺＯＬＫ的程序"},  // wide already: no blank
      {"a…b", "a… b"},
      {"αβ АБ", "α β  А Б "},
      {"plain ASCII\r\n", "plain ASCII\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(codec_->to_screen(gb(c.text)), c.shown);
  }
  // The middle dot and the dash, as GB18030 reads them.
  EXPECT_EQ(codec_->to_screen("\xA1\xA4\xA1\xAA"), "· — ");
}

TEST_F(Utf8Console, KeepsACharacterCutBetweenTwoWritesWhole) {
  EXPECT_EQ(codec_->to_screen("ab\xD6"), "ab");
  EXPECT_EQ(codec_->to_screen("\xD0\xA9"), "中");
  EXPECT_EQ(codec_->to_screen("\xB0!"), "┌─!");
  // Four-byte GB18030 characters may be cut anywhere.
  EXPECT_EQ(codec_->to_screen("\x94"), "");
  EXPECT_EQ(codec_->to_screen("\x39\xFC"), "");
  EXPECT_EQ(codec_->to_screen("\x36"), "😀");
  EXPECT_EQ(codec_->finish_screen(), "");
}

TEST_F(Utf8Console, ShowsBytesThatBeginNoCharacterAsQuestionMarks) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"\x80"
       "a\xFF"
       "b",
       "?a?b"},
      {"\xD6\n", "?\n"},  // a lead byte before a line end
      {"\xD6\x7F"
       "A",
       "??A"},                  // DEL is no trail byte, and a control
      {"\x81\x30\x20", "?0 "},  // a four-byte form broken off
      {"\xD6\0"s, "??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(codec_->to_screen(c.bytes), c.shown);
  }
  EXPECT_EQ(codec_->to_screen("x\xD6"), "x");
  EXPECT_EQ(codec_->finish_screen(), "?");        // the end of the console
  EXPECT_EQ(codec_->to_screen("\xD0\n"), "?\n");  // the old lead is gone
}

// Nothing in a text (a field name, a value, a file name) acts on the
// terminal: its controls show as "?", the four-byte forms of the C1
// controls too, whose UTF-8 would be CSI and the like.
TEST_F(Utf8Console, ShowsControlsAsQuestionMarks) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"a\x1b[2Jb", "a?[2Jb"},
      {"\x81\x30\x83\x37"
       "2J",
       "????2J"},                                        // U+009B, CSI
      {"\x81\x30\x81\x30\x81\x30\x84\x31", "????????"},  // U+0080, U+009F
      {"\x81\x30\x84\x32", "\xC2\xA0"},                  // U+00A0, no control
      {"bell\a\b\x0c\r\n", "bell???\r\n"},
      {"line\tend\n", "line\tend\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(codec_->to_screen(c.bytes), c.shown);
  }
}

TEST_F(Utf8Console, TakesTypedAnswersIntoGb2312) {
  const struct {
    const char* typed;
    std::string taken;
  } cases[] = {
      {"中文abc", gb("中文abc")},
      {"┌─┐", gb("┌─┐")},
      {"€5", "?5"},  // no euro sign in GB2312
      {"😀!", "?!"},
      {"a\xFF"
       "b",
       "a?b"},              // not UTF-8
      {"x\xE4\xB8", "x?"},  // cut short
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(codec_->from_keyboard(c.typed), c.taken);
  }
}

TEST_F(Utf8Console, MeasuresTypedCharacters) {
  EXPECT_EQ(codec_->typed_char_length("a中"), 1u);
  EXPECT_EQ(codec_->typed_char_length("中a"), 3u);
  EXPECT_EQ(codec_->typed_char_length("😀"), 4u);
  EXPECT_EQ(codec_->typed_char_length("\xE4\xB8"), 0u);  // more to come
  EXPECT_EQ(codec_->typed_char_length("\xFF"
                                      "a"),
            1u);
  EXPECT_EQ(codec_->typed_char_length(std::string_view("\0a", 2)), 1u);
}

// Sets LC_ALL for one scope, restoring the variable and the process locale.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const char* value) {
    if (const char* old = getenv("LC_ALL")) old_ = old;
    locale_ = setlocale(LC_CTYPE, nullptr);
    setenv("LC_ALL", value, 1);
  }
  ~LocaleEnvironment() {
    if (old_) {
      setenv("LC_ALL", old_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    setlocale(LC_CTYPE, locale_.c_str());
  }

 private:
  std::optional<std::string> old_;
  std::string locale_;
};

TEST(LocaleCodec, ConvertsInAUtf8LocaleOnly) {
  if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
  const std::string text = gb("中┌");
  const struct {
    const char* locale;
    std::string shown;
  } cases[] = {
      {"C", text},
      {"POSIX", text},
      {"C.UTF-8", "中┌─"},
      {"C.utf8", "中┌─"},
      // Not installed, but a UTF-8 terminal all the same.
      {"xx_YY.UTF-8", "中┌─"},
      {"xx_YY", text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    LocaleEnvironment environment(c.locale);
    auto codec = make_locale_codec();
    EXPECT_EQ(codec->to_screen(text), c.shown);
    EXPECT_EQ(codec->from_keyboard(testing::utf8(text)),
              c.shown == text ? testing::utf8(text) : text);
  }
}

TEST(GbChars, FindsWhereEachCharacterEnds) {
  const struct {
    std::string bytes;
    GbShape shape;
    size_t length;
  } cases[] = {
      {"a\xD6", GbShape::kAscii, 1},
      {"\xD6\xD0x", GbShape::kDoubleByte, 2},
      {"\x81\x40", GbShape::kDoubleByte, 2},
      {"\xD6", GbShape::kUnfinished, 1},
      {"\x81\x35", GbShape::kUnfinished, 2},
      {"\x81\x35\xF4", GbShape::kUnfinished, 3},
      {"\x81\x35\xF4\x37", GbShape::kFourByte, 4},
      {"\x81\x35\x20\x37", GbShape::kInvalid, 1},
      {"\x81\x35\xF4\x20", GbShape::kInvalid, 1},
      {"\x80\x40", GbShape::kInvalid, 1},
      {"\xFF\xA1", GbShape::kInvalid, 1},
      {"\xD6\x7F", GbShape::kInvalid, 1},
      {"\xD6\x0A", GbShape::kInvalid, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const GbChar got = gb_char_at(c.bytes);
    EXPECT_EQ(got.shape, c.shape);
    EXPECT_EQ(got.length, c.length);
  }
}

}  // namespace
}  // namespace tova
