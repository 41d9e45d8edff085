/*
 * Checks that shell_word leaves plain names bare and puts other words, the empty one included, in
 * single quotes.
 */
#include "text/shell_word.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(ShellWord, QuotesWhatTheShellWouldChange) {
  // Nothing can escape a quote inside single quotes, so it's closes them, adds \' and opens them
  // again.
  const struct {
    const char* word;
    const char* shown;
  } cases[] = {
      {"REP.PAR", "REP.PAR"},
      {"/srv/build-test/ZOLK40.DAT", "/srv/build-test/ZOLK40.DAT"},
      {"", "''"},
      {"my report.par", "'my report.par'"},
      {"a$b`c\"d", "'a$b`c\"d'"},
      {"it's", "'it'\\''s'"},
      {"rep/p;rm -rf x", "'rep/p;rm -rf x'"},
      {"\xB1\xA8\xB1\xED", "'\xB1\xA8\xB1\xED'"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell_word(c.word), c.shown) << c.word;
}

}  // namespace
}  // namespace tova
