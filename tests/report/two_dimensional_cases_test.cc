// The two-dimensional report's rules, one at a time, on small tables and
// templates printed in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/two_dimensional.h"
#include "support/gb.h"
#include "support/report_fixture.h"

namespace tova {
namespace {

using testing::FieldDefinition;
using testing::gb;
using testing::ReportFixture;
using testing::Row;

std::string report(ReportFixture& f) {
  return f.print(print_two_dimensional_report);
}

// Splits a report into its lines, without their CR LF.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(TwoDimensionalCases, PageOfTwentyLinesHoldsFiveRowsOfThree) {
  ReportFixture f;
  f.table({{"TEXT", 'C', 10}}, std::vector<Row>(12, Row{"ABCDEFGHIJ"}));
  f.sample({"head 1 &head", "head 2 &head", "|*1  |&field", "bottom &bottom",
            "page *^ &bottom"});
  f.settings().page_length = 20;
  const auto lines = lines_of(report(f));
  const std::vector<std::string> first_page_row = {"|ABCD|", "|EFGH|",
                                                   "|IJ  |"};
  // Page 1: 2 head lines, 5 rows of 3 lines, 2 bottom lines, the break.
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "head 1");
  for (size_t row = 0; row < 5; ++row) {
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(lines[2 + row * 3 + i], first_page_row[i]) << row;
    }
  }
  EXPECT_EQ(lines[17], "bottom");
  EXPECT_EQ(lines[18], gb("page 第 1 页"));
  EXPECT_EQ(lines[19], "^^");
  EXPECT_EQ(lines[20], "head 1");
  // 12 rows: pages of 5, 5 and 2 rows; no break after the last page.
  EXPECT_EQ(lines.size(), 20u + 20u + 10u);
  EXPECT_EQ(lines.back(), gb("page 第 3 页"));
}

TEST(TwoDimensionalCases, RecordNumberIsCentredWithTheOddBlankLeft) {
  ReportFixture f;
  f.table({{"A", 'C', 1}}, std::vector<Row>(7, Row{"x"}));
  f.sample({"|*0    |*1|&field"});
  f.settings().first_record = 7;
  EXPECT_EQ(report(f), "|   7  |x |\r\n");
}

TEST(TwoDimensionalCases, ValuesContinueWithoutSplittingACharacter) {
  ReportFixture f;
  f.table({{"NAME", 'C', 5}}, {{"A" + gb("李平")}});
  f.sample({"|*1  |&field"});
  EXPECT_EQ(report(f), "|A" + gb("李") + " |\r\n|" + gb("平") + "  |\r\n");
}

TEST(TwoDimensionalCases,
     CompressedPrintingTrimsValuesUncompressedKeepsBlanks) {
  const std::vector<std::string> sample = {"|*0|*1    |&field", "-- &bottom"};
  {
    ReportFixture f;
    f.table({{"NAME", 'C', 10}}, {{"ABC"}});
    f.sample(sample);
    f.settings().page_length = 6;
    EXPECT_EQ(report(f), "| 1|ABC   |\r\n--\r\n");
  }
  {
    // The 10 bytes take two lines; fill rows complete the last page.
    ReportFixture f;
    f.table({{"NAME", 'C', 10}}, {{"ABC"}});
    f.sample(sample);
    f.settings().page_length = 6;
    f.settings().uncompressed = 1;
    EXPECT_EQ(report(f),
              "| 1|ABC   |\r\n"
              "|  |      |\r\n"
              "|  |      |\r\n"
              "|  |      |\r\n"
              "--\r\n");
  }
}

TEST(TwoDimensionalCases, SeparatorsAndSpaceLinesStandBetweenRowsAndLines) {
  ReportFixture f;
  f.table({{"T", 'C', 6}}, {{"abcdef"}, {"gh"}});
  f.sample({"+--+&head &inter", "|*1|&field", "|  |&spaceline"});
  EXPECT_EQ(report(f),
            "+--+\r\n"  // head
            "|ab|\r\n|  |\r\n|cd|\r\n|  |\r\n|ef|\r\n"
            "+--+\r\n"  // the separator before the second row
            "|gh|\r\n");
}

// A generated template takes the table's field names as they are, so that a
// name holding a LF puts one into a template line: it still becomes CR LF
// in every kind of line, head, separator, record row and space line.
TEST(TwoDimensionalCases, LineEndsInsideTemplateLinesBecomeCrLf) {
  ReportFixture f;
  f.table({{"T", 'C', 6}}, {{"abcdef"}, {"gh"}});
  f.sample(
      {"x\ny &head", "+\n+&head &inter", "|*1|\n|&field", "|  |\n&spaceline"});
  EXPECT_EQ(report(f),
            "x\r\ny\r\n+\r\n+\r\n"  // head
            "|ab|\r\n|\r\n|  |\r\n\r\n|cd|\r\n|\r\n|  |\r\n\r\n|ef|\r\n|\r\n"
            "+\r\n+\r\n"  // the separator before the second row
            "|gh|\r\n|\r\n");
}

TEST(TwoDimensionalCases, EmptyRangePrintsOnlyTitleAndEnd) {
  ReportFixture f;
  f.table({{"T", 'C', 2}}, {{"ab"}, {"cd"}});
  f.sample({"title &title", "head &head", "|*1  |&field", "end &end"});
  f.settings().first_record = 3;
  f.settings().last_record = 2;
  EXPECT_EQ(report(f), "title\r\nend\r\n");
}

TEST(TwoDimensionalCases, FirstRecordZeroStartsAtTheFirstRecord) {
  ReportFixture f;
  f.table({{"T", 'C', 2}}, {{"ab"}, {"cd"}});
  f.sample({"|*0 |*1 |&field"});
  f.settings().first_record = 0;
  EXPECT_EQ(report(f), "| 1 |ab |\r\n| 2 |cd |\r\n");
}

TEST(TwoDimensionalCases, GapLinesFillThePageInFileMode) {
  ReportFixture f;
  f.table({{"T", 'C', 2}}, {{"ab"}, {"cd"}});
  f.sample({"|*1 |&field", "-- &bottom"});
  f.settings().page_length = 4;
  f.settings().page_gap = 2;
  // Page 1 holds three rows at most (1 bottom line); both fit.  Gap lines
  // fill to the page length, then the page end adds its own two.
  EXPECT_EQ(report(f), "|ab |\r\n|cd |\r\n--\r\n");
  ReportFixture g;
  g.table({{"T", 'C', 2}}, std::vector<Row>(4, Row{"ab"}));
  g.sample({"|*1 |&field", "-- &bottom"});
  g.settings().page_length = 4;
  g.settings().page_gap = 2;
  EXPECT_EQ(report(g),
            "|ab |\r\n|ab |\r\n|ab |\r\n--\r\n"  // 4 lines: no gap needed
            " \r\n \r\n"                         // the page end's gap
            "|ab |\r\n--\r\n");
}

TEST(TwoDimensionalCases, WithoutAUsableRowPatternTheRunEndsWithNineteen) {
  const std::vector<std::vector<std::string>> samples = {
      {"title &title", "no field line"},
      {"title &title", "*1 &field"},          // shorter than 4 bytes
      {"title &title", "|*9  *x * |&field"},  // no marker names a field
  };
  for (const auto& sample : samples) {
    ReportFixture f;
    f.table({{"T", 'C', 2}}, {{"ab"}});
    f.sample(sample);
    EXPECT_EQ(report(f), "title\r\n") << sample[1];
    EXPECT_EQ(f.exit_code, 19) << sample[1];
    EXPECT_EQ(f.console(), "");
  }
}

TEST(TwoDimensionalCases, APageTooShortForOneRowIsRefused) {
  ReportFixture f;
  f.table({{"T", 'C', 2}}, {{"ab"}});
  f.sample({"h &head", "h &head", "|*1 |&field", "b &bottom"});
  f.settings().page_length = 3;
  EXPECT_EQ(report(f), "");
  EXPECT_EQ(f.exit_code, 21);
  EXPECT_EQ(f.console(), gb("每页打印行数 /PL 太少, 至少需要 4 行\n"));
}

TEST(TwoDimensionalCases, ATableShorterThanItsHeaderEndsAtThePageEnd) {
  ReportFixture f;
  f.table({{"T", 'C', 2}}, {{"ab"}, {"cd"}});
  f.run().catalog.record_count = 9;  // as a header that claims 9 would say
  f.settings().last_record = 9;
  f.sample({"|*0  |*1 |&field", "-- &bottom", "end &end"});
  f.settings().page_length = 4;
  // Record 3 is missing: it prints blank, and the report ends after the
  // page on which that showed.
  EXPECT_EQ(report(f),
            "|  1 |ab |\r\n|  2 |cd |\r\n|  3 |   |\r\n--\r\n^^\r\nend\r\n");
}

TEST(TwoDimensionalCases, RecordNumbersAreUnsignedAndTheRangeCanEndAt65535) {
  ReportFixture f;
  f.table({{"T", 'C', 1}}, std::vector<Row>(65535, Row{"x"}));
  f.sample({"|*0   |*1|&field"});
  f.settings().first_record = 65534;
  EXPECT_EQ(report(f), "|65534|x |\r\n|65535|x |\r\n");
}

TEST(TwoDimensionalCases, FillRowsStayBlankWhereTheRecordCountWouldWrap) {
  ReportFixture f;
  f.table({{"T", 'C', 1}}, std::vector<Row>(65534, Row{"x"}));
  f.sample({"|*0   |*1|&field", "-- &bottom"});
  f.settings().first_record = 65534;
  f.settings().uncompressed = 1;
  f.settings().page_length = 4;
  EXPECT_EQ(report(f), "|65534|x |\r\n|     |  |\r\n|     |  |\r\n--\r\n");
}

// The page's room is counted past 16 bits.  On a page of 65,535 lines, one
// of them the bottom's, a 254-byte value prints in 127 lines of its 2-byte
// column and the page keeps room for 253 (the most a row pattern counts):
// 515 rows take 65,405 lines, and the 516th, which a 16-bit sum of line and
// height wrapped round to fit, goes to the next page.
TEST(TwoDimensionalCases, ARowOnTheLongestPageWaitsWhenItsLinesPassTheEnd) {
  ReportFixture f;
  f.table({{"T", 'C', 254}}, std::vector<Row>(516, Row{std::string(254, 'x')}));
  f.sample({"|*1|&field", "--&bottom"});
  f.settings().page_length = 65535;
  const auto lines = lines_of(report(f));
  ASSERT_EQ(lines.size(), 65405u + 2u + 127u + 1u);
  EXPECT_EQ(lines[65404], "|xx|");
  EXPECT_EQ(lines[65405], "--");
  EXPECT_EQ(lines[65406], "^^");
  EXPECT_EQ(lines[65407], "|xx|");
  EXPECT_EQ(lines.back(), "--");
}

// Each line starts from a work line cleared as far as the lines before it
// wrote: a printer code that shortens a line leaves its old tail behind the
// line's end, where a longer row must not pick it up; so does a page label
// that runs past the end of its line.
TEST(TwoDimensionalCases, NoLineKeepsBytesOfTheLineBeforeIt) {
  ReportFixture f;
  f.table({{"T", 'C', 1}}, {{"x"}, {"y"}});
  f.sample({"^(65)BCDEFGHIJ&head", "|*1        |&field", "*^&bottom"});
  f.settings().printer_mode = true;
  f.settings().page_length = 3;
  f.settings().page_gap = 0;
  f.settings().page_number = 1000;
  EXPECT_EQ(report(f), "ABCDEFGHIJ\r\n|x         |\r\n" + gb("第 1000 页") +
                           "\r\nABCDEFGHIJ\r\n|y         |\r\n" +
                           gb("第 1001 页") + "\r\n");
}

TEST(TwoDimensionalCases, TheStopKeyEndsThePageAfterTheRowAndPauses) {
  // Printer mode: S waits in the keyboard queue; the pause passes over it
  // and C goes on.
  ReportFixture f("SC");
  f.table({{"T", 'C', 4}}, {{"abcd"}, {"efgh"}, {"ijkl"}});
  f.sample({"|*1  |&field", "-- &bottom"});
  f.settings().printer_mode = true;
  f.settings().page_length = 40;
  f.settings().page_gap = 0;
  EXPECT_EQ(report(f), "|abcd|\r\n--\r\n|efgh|\r\n|ijkl|\r\n--\r\n");
  EXPECT_NE(f.console().find(gb("请注意分页 Hand the paper,please !\n")),
            std::string::npos);
}

}  // namespace
}  // namespace tova
