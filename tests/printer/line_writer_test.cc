// The line writer: margin, trailing blanks and line end for every line, and
// in printer mode the caret escapes, the key peek and the page end.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "printer/printer_support.h"
#include "printer/report_output.h"
#include "run/run_end.h"
#include "support/fake_platform.h"

namespace tova::testing {
namespace {

// letter B: 1B 57 31
const std::string kBoldCode = "\x1B\x57\x31";
// letter D: descriptor "I" (1 parameter of 2 digits), then 1B 6C
const std::string kSpacingCode = "I\x1B\x6C";

class LineWriterTest : public ::testing::Test {
 protected:
  LineWriterTest() {
    t.run.text_file.open_device(
        std::make_unique<RecordingDevice>(log, t.console.text));
    t.run.settings.printer_mode = true;
  }

  // Writes `line` from a work line of its own on the heap, so that the
  // address sanitizer sees any byte written past it; returns what reached
  // the stream since the last call.
  std::string write(std::string_view line, size_t size = kWorkLineSize) {
    buffer.assign(size, '\0');
    std::copy_n(line.begin(), std::min(line.size(), size), buffer.begin());
    const size_t before = log.all().size();
    output_of(t.run).write_line(buffer);
    return log.all().substr(before);
  }

  DeviceLog log;  // outlives the run, whose output is closed last
  TestRun t;
  std::vector<char> buffer;
};

struct WriterCase {
  const char* name;
  std::string line;
  uint16_t margin;
  char letter;        // the letter with a code, 0 for none
  std::string area;   // its code area
  std::string bytes;  // what write_line writes, before the stream's CR
};

// Printer mode, no page end involved.
std::vector<WriterCase> printer_cases() {
  using namespace std::string_literals;
  return {
      // The worked examples.
      {"BoldWithMargin", "^bTotal  ", 2, 'B', kBoldCode,
       "  \x1B\x57\x31Total\n"},
      {"Parameter", "^D05ABC", 0, 'D', kSpacingCode,
       "\x1B\x6C\x05"
       "ABC\n"},
      {"ByteValuesAndEnd", "^(27)^(0)X^@tail", 0, 0, "", "\x1B\0X\n"s},
      // Margin and blanks.
      {"Empty", "", 3, 0, "", "\n"},
      {"AllBlank", "    ", 3, 0, "", "\n"},
      {"LeadingBlanksStay", "  a  ", 0, 0, "", "  a\n"},
      {"TabsStay", "a\t ", 1, 0, "", " a\t\n"},
      // End of line.
      {"EndOfLineInTheMiddle", "AB^@CD", 0, 0, "", "AB\n"},
      {"EndOfLineBehindBlanks", "  ^@x", 0, 0, "", "  \n"},
      {"EndOfLineHidesLaterEscapes", "a^@^B", 0, 'B', kBoldCode, "a\n"},
      // Byte values.
      {"ByteZero", "^(0)", 0, 0, "", "\0\n"s},
      {"Byte255", "a^(255)b", 0, 0, "",
       "a\xFF"
       "b\n"},
      {"Byte10", "^(10)", 0, 0, "", "\n\n"},
      {"TooLarge", "^(256)", 0, 0, "", "^(256)\n"},
      {"Negative", "^(-1)", 0, 0, "", "^(-1)\n"},
      {"LeadingZero", "^(07)", 0, 0, "", "^(07)\n"},
      {"LeadingBlank", "^( 7)", 0, 0, "", "^( 7)\n"},
      {"NoDigitsIsZero", "^(x)", 0, 0, "", "\0\n"s},
      {"NoClosingParenthesis", "^(12", 0, 0, "", "^(12\n"},
      // Letters.
      {"LowerCaseLetter", "^aX", 0, 'A', "\x0F", "\x0FX\n"},
      {"LetterWithoutCode", "^a^B", 0, 'C', "\x0F", "^a^B\n"},
      {"CodesAreNotScannedAgain", "^X", 0, 'X', "^X^(65)", "^X^(65)\n"},
      {"ParameterSwallowsTheLineEnd", "^D5", 0, 'D', kSpacingCode,
       "\x1B\x6C\x05"},
      {"ParameterAtTheLineEnd", "^D", 0, 'D', kSpacingCode, "\x1B\x6C\n"},
      {"ParameterOfSignAndBlank", "^D-1^D 7", 0, 'D', kSpacingCode,
       "\x1B\x6C\xFF\x1B\x6C\x07\n"},
      {"ParameterLowByte", "^M300x", 0, 'M',
       "M\x1B"
       "3",
       "\x1B"
       "3\x2Cx\n"},
      {"TwoParameters", "^J0102x", 0, 'J', "J\x1B$", "\x1B$\x01\x02x\n"},
      {"DescriptorReadingNoDigits", "^X12", 0, 'X', "A\x1B@", "\x1B@12\n"},
      {"DescriptorWithNoParameters", "^X12", 0, 'X', "D\x1B@", "\x1B@12\n"},
      {"DescriptorOnly", "a^X5b", 0, 'X', "E",
       "a\x05"
       "b\n"},
      {"PlainFirstByte", "^X", 0, 'X', "\x1BW", "\x1BW\n"},
      // Carets without meaning.
      {"CaretAndDigit", "^1^", 0, 0, "", "^1^\n"},
      {"CaretAndHighByte", "^\xB0\xA1", 0, 0, "", "^\xB0\xA1\n"},
      {"LaterPairsStay", "a^^b^^c", 0, 0, "", "ab^^c\n"},
      {"PairBeforeAt", "^^@", 0, 0, "", "@\n"},
  };
}

TEST_F(LineWriterTest, ExpandsEscapesInPrinterMode) {
  for (const auto& c : printer_cases()) {
    SCOPED_TRACE(c.name);
    t.run.settings.left_margin = c.margin;
    t.run.codes =
        c.letter ? table_with_code(c.letter, c.area) : PrinterCodeTable{};
    EXPECT_EQ(write(c.line), on_stream(c.bytes));
  }
}

TEST_F(LineWriterTest, LeavesEscapesAloneInFileMode) {
  t.run.settings.printer_mode = false;
  t.run.settings.left_margin = 2;
  t.run.codes = table_with_code('B', kBoldCode);
  t.input.append("S");
  EXPECT_EQ(write("^bTotal  "), "  ^bTotal\r\n");
  EXPECT_EQ(write("^^x^@y^(65)  "), "  ^^x^@y^(65)\r\n");
  EXPECT_EQ(t.run.page.last_key, '0');
  EXPECT_EQ(t.input.unread(), "S");
  EXPECT_EQ(log.jobs.size(), 0u);
}

TEST_F(LineWriterTest, APageBreakPairEndsThePageAfterTheLine) {
  t.run.settings.page_gap = 2;
  t.run.settings.page_number = 7;
  t.run.page.line_on_page = 12;
  EXPECT_EQ(write("^^Page end"), "Page end\r\n \r\n \r\n");
  t.run.settings.left_margin = 3;
  EXPECT_EQ(write("^^"), "   \r\n \r\n \r\n");
  EXPECT_EQ(t.run.settings.page_number, 7);
  EXPECT_EQ(t.run.page.line_on_page, 12);
}

TEST_F(LineWriterTest, AnEndRightBehindTheMarginSuppressesTheLine) {
  t.run.settings.page_gap = 2;
  t.input.append("s");
  t.run.settings.left_margin = 3;
  EXPECT_EQ(write("^@"), "");
  t.run.settings.left_margin = 0;
  EXPECT_EQ(write("^^^@tail"), "");  // no page end either
  EXPECT_EQ(t.run.page.last_key, 'S');
  EXPECT_EQ(t.input.unread(), "s");
}

TEST_F(LineWriterTest, APageBreakLinePausesAPrinterFedBySheets) {
  t.run.settings.page_gap = 1;
  t.run.settings.page_number = 4;
  write("first");
  t.input.append("C");
  EXPECT_EQ(write("^^second"), "second\r\n");
  EXPECT_EQ(log.jobs, std::vector<std::string>({"first\r\nsecond\r\n"}));
  EXPECT_EQ(t.run.page.last_key, 'C');
  EXPECT_EQ(t.run.settings.page_number, 4);
}

TEST_F(LineWriterTest, PeeksAtTheKeyboardAfterEveryLine) {
  write("a");
  EXPECT_EQ(t.run.page.last_key, 0);
  t.input.append("s");
  write("b");
  write("c");
  EXPECT_EQ(t.run.page.last_key, 'S');
  EXPECT_EQ(t.input.unread(), "s");
}

TEST_F(LineWriterTest, ThePeekSeesOnlyTheFirstWaitingKey) {
  t.input.append("xS");
  write("a");
  EXPECT_EQ(t.run.page.last_key, 'X');
}

TEST_F(LineWriterTest, CutsTheTextThatLeavesNoRoomForTheLineEnd) {
  const std::string x(1499, 'x');
  t.run.settings.left_margin = 10;
  EXPECT_EQ(write(x), std::string(10, ' ') + std::string(1490, 'x') + "\r\n");
  t.run.settings.left_margin = 0;
  const std::string unterminated(kWorkLineSize, 'y');
  EXPECT_EQ(write(unterminated), std::string(1500, 'y') + "\r\n");
}

TEST_F(LineWriterTest, AMarginWiderThanTheBufferLeavesAnEmptyLine) {
  t.run.settings.left_margin = 65535;
  EXPECT_EQ(write("text"), "\r\n");
}

TEST_F(LineWriterTest, CutsExpansionsAtTheEndOfTheBuffer) {
  t.run.codes = table_with_code('B', "\x1B\x57\x31\x1B\x45");
  std::string line;
  for (int i = 0; i < 700; ++i) line += "^B";
  line += "tail";
  // 33 codes fill the line up to the end of the buffer; the rest of the
  // text goes as far as it fits, unscanned, and the line end stays.
  std::string expected;
  for (int i = 0; i < 33; ++i) expected += "\x1B\x57\x31\x1B\x45";
  expected += line.substr(66);
  expected.resize(1500);
  EXPECT_EQ(write(line), expected + "\r\n");
  EXPECT_EQ(buffer[1501], '\0');
}

TEST_F(LineWriterTest, WorksInAnyBufferSize) {
  t.run.codes = table_with_code('B', "\x1B\x57\x31");
  EXPECT_EQ(write("^B", 2), "\r\n");
  EXPECT_EQ(write("^Bab", 5), "\x1B\x57\x31\r\n");
  EXPECT_EQ(write("abc", 1), "");
  EXPECT_EQ(write("", 0), "");
}

}  // namespace
}  // namespace tova::testing
