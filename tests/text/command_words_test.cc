/*
 * Checks that split_command_words cuts a text into words by the shell's quoting rules but leaves
 * variables, backquotes, wildcards and separators as plain characters. An open quote or a lone
 * backslash at the end gives no words and an error text.
 */
#include "text/command_words.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

using Words = std::vector<std::string>;

// Quoted pieces join what touches them, so a''b is the one word ab, while '' alone still makes an
// empty word.
TEST(CommandWords, SplitsAsAShellWithoutExpanding) {
  const struct {
    const char* text;
    Words words;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"--landscape --cpi=17", {"--landscape", "--cpi=17"}},
      {" --paper=letter\t--landscape\n", {"--paper=letter", "--landscape"}},
      {"--font='WenQuanYi Zen Hei Mono'", {"--font=WenQuanYi Zen Hei Mono"}},
      {"--font=\"Noto Sans\" -v", {"--font=Noto Sans", "-v"}},
      {"--font=Noto\\ Sans", {"--font=Noto Sans"}},
      {"\"a \\\"b\\\" \\c\"", {"a \"b\" \\c"}},
      {"'$HOME' $HOME `id` *", {"$HOME", "$HOME", "`id`", "*"}},
      {"''", {""}},
      {"a''b", {"ab"}},
      {"a;b|c", {"a;b|c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto words = split_command_words(c.text, error);
    // A refusal ends the test here, since the next line dereferences the result.
    ASSERT_TRUE(words) << error;
    EXPECT_EQ(*words, c.words);
  }
}

TEST(CommandWords, RefusesAnOpenQuote) {
  for (const char* text : {"--font='Noto", "--font=\"Noto", "--cpi=17 \\"}) {
    std::string error;
    EXPECT_FALSE(split_command_words(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tova
