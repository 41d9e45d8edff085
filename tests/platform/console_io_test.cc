/*
 * Runs the console helpers against the console and input of a TestRun, comparing the exact bytes
 * written and the keys and answers taken in order from one input.
 */
#include "platform/console_io.h"

#include <gtest/gtest.h>

#include <array>

#include "support/fake_platform.h"

namespace tova {
namespace {

using testing::TestRun;

TEST(PrintText, WritesBytesAsTheyAreWithoutALineEnd) {
  TestRun t;
  print_text(t.console, "");
  print_text(t.console, "a\nb");
  print_line(t.console, "c");
  EXPECT_EQ(t.console.text, "a\nbc\n");
}

TEST(ReadKey, UpperCasesLettersAndGivesEnterAtTheEndOfInput) {
  // The length 5 is given because the text holds a NUL: without it the string would end after
  // "qQ1". That NUL reads as key 0, while the end of input reads as 13, however often it is asked.
  TestRun t(std::string("qQ1\x00\xB0", 5));
  EXPECT_EQ(read_key(t.input), 'Q');
  EXPECT_EQ(read_key(t.input), 'Q');
  EXPECT_EQ(read_key(t.input), '1');
  EXPECT_EQ(read_key(t.input), 0);
  EXPECT_EQ(read_key(t.input), 0xB0);
  EXPECT_EQ(read_key(t.input), 13);
  EXPECT_EQ(read_key(t.input), 13);
}

TEST(ReadAnswer, TakesLinesInOrderWithKeysAndCutsToTheBuffer) {
  TestRun t("Nfirst answer\r\nthis answer is much too long for the buffer\n");
  // Eight bytes hold seven characters and the closing NUL. The cut-off rest of a line is dropped,
  // so the second answer begins at "this an" and not at "nswer".
  std::array<char, 8> small{};
  EXPECT_EQ(read_key(t.input), 'N');
  read_answer(t.input, small);
  EXPECT_STREQ(small.data(), "first a");
  read_answer(t.input, small);
  EXPECT_STREQ(small.data(), "this an");
  read_answer(t.input, small);
  EXPECT_STREQ(small.data(), "");  // end of input answers as empty
}

}  // namespace
}  // namespace tova
