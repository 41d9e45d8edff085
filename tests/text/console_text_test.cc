/*
 * Checks console printing, key and answer input, and the end of a run that is out of memory. Each
 * test builds a TestRun, whose text serves as the input and whose console text collects the
 * output. Keys and answers draw on that one input, so the order of the calls decides what each
 * gets.
 */
#include "text/console_text.h"

#include <gtest/gtest.h>

#include <array>

#include "app/run_end.h"
#include "support/fake_platform.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::TestRun;

TEST(PrintText, WritesBytesAsTheyAreWithoutALineEnd) {
  TestRun t;
  print_text(t.run, "");
  print_text(t.run, "a\nb");
  print_line(t.run, "c");
  EXPECT_EQ(t.console.text, "a\nbc\n");
}

TEST(ReadKey, UpperCasesLettersAndGivesEnterAtTheEndOfInput) {
  // The length 5 keeps the zero byte, which would otherwise end the input after the 1.
  TestRun t(std::string("qQ1\x00\xB0", 5));
  EXPECT_EQ(read_key(t.run), 'Q');
  EXPECT_EQ(read_key(t.run), 'Q');
  EXPECT_EQ(read_key(t.run), '1');
  EXPECT_EQ(read_key(t.run), 0);
  EXPECT_EQ(read_key(t.run), 0xB0);
  EXPECT_EQ(read_key(t.run), 13);
  EXPECT_EQ(read_key(t.run), 13);
}

TEST(ReadAnswer, TakesLinesInOrderWithKeysAndCutsToTheBuffer) {
  TestRun t("Nfirst answer\r\nthis answer is much too long for the buffer\n");
  std::array<char, 8> small{};
  EXPECT_EQ(read_key(t.run), 'N');
  read_answer(t.run, small);
  EXPECT_STREQ(small.data(), "first a");
  // Seven characters and the zero fill the buffer; the rest of the first line is gone, so this
  // answer starts at the second.
  read_answer(t.run, small);
  EXPECT_STREQ(small.data(), "this an");
  read_answer(t.run, small);
  EXPECT_STREQ(small.data(), "");  // end of input answers as empty
}

TEST(OutOfMemory, ReportsAndEndsWithCodeTwenty) {
  TestRun t;
  try {
    out_of_memory(t.run);
    // Reached only if the call returns instead of throwing RunEnd.
    FAIL() << "out_of_memory returned";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.code(), 20);
  }
  EXPECT_EQ(t.console.text, testing::gb("内存不够\n"));
}

}  // namespace
}  // namespace tova
