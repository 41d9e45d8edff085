// The printer that tova-pdf puts a report through: where characters land,
// in which style, and where pages end, for report bytes of both modes.

#include "pdf/report_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_options.h"

namespace tova::pdf {
namespace {

using namespace std::string_view_literals;  // reports hold zero bytes

constexpr double kCell = 7.2;  // points, at 10 characters per inch
constexpr double kLine = 12;   // points, at 6 lines per inch

// The printed pages, line by line.
struct Pages : PageSink {
  // A line waits in `current` until its page ends. One printed after the last end_page would never
  // reach `pages`, which is what the tests look at.
  void print_line(const PrintedLine& line) override { current.push_back(line); }
  void end_page() override {
    pages.push_back(current);
    current.clear();
  }
  std::vector<std::vector<PrintedLine>> pages;
  std::vector<PrintedLine> current;
};

// The 10 and 6 are the pitches behind kCell and kLine: 72 / 10 = 7.2 and 72 / 6 = 12. Only for
// reports expected to be accepted, as any error fails the test.
Pages print(std::string_view report, double form_length = 0) {
  Pages pages;
  ReportPrinter printer({10, 6, form_length}, pages);
  printer.feed(report);
  // Needed before the pages are read, so that the printer knows the report is over.
  printer.finish();
  EXPECT_EQ(printer.error(), "");
  return pages;
}

// A character may take more than one byte, so `length` bytes are copied for each.
std::string text_of(const PrintedLine& line) {
  std::string text;
  for (const PlacedChar& c : line.chars) {
    text.append(reinterpret_cast<const char*>(c.bytes), c.length);
  }
  return text;
}

// Where the characters of a one-line report land, across the line.
TEST(ReportPrinterTest, PlacesCharactersInTheirCells) {
  struct Case {
    std::string_view report;
    std::vector<double> xs;
    std::vector<double> widths;
  };
  // About 4.2 points, the cell at 17.14 characters per inch.
  const double condensed = 72 / 17.14;
  // Blanks move the position but are not listed, so "A  B" gives two characters with B in the
  // fourth cell. ESC $ with 60 lands at 60/60 inch, or 72 points. The two data bytes after ESC K
  // are a CR LF, and only by skipping them does the report stay one line. Literals are split where
  // a letter such as A or B would otherwise be read as part of the hex escape before it.
  const Case cases[] = {
      {"AB\r\n"sv, {0, kCell}, {kCell, kCell}},
      {"\xB0\xA1X\r\n"sv, {0, 2 * kCell}, {2 * kCell, kCell}},  // 啊X
      {"A  B\r\n"sv, {0, 3 * kCell}, {kCell, kCell}},
      {"\x0f"
       "AB\x12"
       "C\r\n"sv,
       {0, condensed, 2 * condensed},
       {condensed, condensed, kCell}},
      {"\x1bW\x01"
       "A\x1bW\x00"
       "B\r\n"sv,
       {0, 2 * kCell},
       {2 * kCell, kCell}},
      {"\x1bM"
       "AB\r\n"sv,
       {0, 6},
       {6, 6}},
      {"A\tB\r\n"sv, {0, 8 * kCell}, {kCell, kCell}},
      {"AB\rC\r\n"sv, {0, kCell, 0}, {kCell, kCell, kCell}},
      {"AB\bC\r\n"sv, {0, kCell, kCell}, {kCell, kCell, kCell}},
      {"\x1bl\x05"
       "A\r\n"sv,
       {5 * kCell},
       {kCell}},
      {"\x1b$\x3c\x00"
       "A\r\n"sv,
       {72},
       {kCell}},
      {"\x1bK\x02\x00\r\nA\r\n"sv, {0}, {kCell}},  // graphics data skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report));
    const Pages pages = print(c.report);
    ASSERT_EQ(pages.pages.size(), 1u);
    // Every case must give exactly one line, which makes the indexing below valid.
    ASSERT_EQ(pages.pages[0].size(), 1u);
    const PrintedLine& line = pages.pages[0][0];
    ASSERT_EQ(line.chars.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_NEAR(line.chars[i].x, c.xs[i], 0.01) << i;
      EXPECT_NEAR(line.chars[i].width, c.widths[i], 0.01) << i;
    }
  }
}

TEST(ReportPrinterTest, PrinterCodesSetTheStyleOfWhatFollows) {
  // The line is copied out because the Pages that print returns is gone at the end of this
  // statement. Each letter follows a code that turns a style on, mostly after one that ends the
  // style before it.
  const PrintedLine line = print(
                               "\x1b"
                               "Ea\x1b"
                               "F\x1b"
                               "Gb\x1b"
                               "H\x1b"
                               "4c\x1b"
                               "5\x1b-\x01"
                               "d\x1b-\x00\x1bw\x01"
                               "e\x1bw\x00\x1bS\x00"
                               "f\x1bT\x1b!\x88"
                               "g\x1b@h\r\n"sv)
                               .pages[0][0];
  // Also shows that no code or parameter byte was printed as a character.
  ASSERT_EQ(text_of(line), "abcdefgh");
  const auto& ch = line.chars;
  EXPECT_TRUE(ch[0].style.bold);
  // Most checks look at the previous style too, so a style that fails to switch off is caught at
  // the next letter.
  EXPECT_TRUE(ch[1].style.double_strike && !ch[1].style.bold);
  EXPECT_TRUE(ch[2].style.italic && !ch[2].style.double_strike);
  EXPECT_TRUE(ch[3].style.underline && !ch[3].style.italic);
  EXPECT_TRUE(ch[4].style.double_height && !ch[4].style.underline);
  EXPECT_EQ(ch[5].style.script, Script::kSuper);
  // 0x80 is underline and 0x08 is bold, and the one byte sets both.
  EXPECT_TRUE(ch[6].style.bold && ch[6].style.underline);  // ESC ! 0x88
  // Bold and underline are still on from ESC ! at this point, so the reset has something to clear.
  EXPECT_EQ(ch[7].style, TextStyle{});                     // ESC @
}

TEST(ReportPrinterTest, BoxCharactersAreMarkedAsRules) {
  // Each pair of bytes is one character, so the five bytes before the line end make three
  // characters.
  const PrintedLine line = print(
                               "\xA9\xB3\xA9\xA5"
                               "A\r\n")
                               .pages[0][0];
  ASSERT_EQ(line.chars.size(), 3u);
  ASSERT_TRUE(line.chars[0].box);  // heavy down and right
  EXPECT_EQ(line.chars[0].box->down, Weight::kHeavy);
  EXPECT_EQ(line.chars[0].box->up, Weight::kNone);
  ASSERT_TRUE(line.chars[1].box);  // heavy horizontal
  EXPECT_EQ(line.chars[1].box->left, Weight::kHeavy);
  EXPECT_FALSE(line.chars[2].box);
}

// Where the lines of a report go down the page, and where pages end.
TEST(ReportPrinterTest, EndsPagesWhereTheReportEndsThem) {
  struct Case {
    std::string_view report;
    double form_length;
    // In points from the top of the page, starting again at 0 on each. Blank lines take up room
    // but are not listed.
    std::vector<std::vector<double>> tops;  // of the printed lines, by page
  };
  const Case cases[] = {
      {"A\r\nB\r\n\x1a"sv, 0, {{0, kLine}}},
      {"A\r\n\r\nB\r\n"sv, 0, {{0, 2 * kLine}}},
      {"A\r\n \r\nB\r\n"sv, 0, {{0, 2 * kLine}}},  // one blank: a line
      {"A\r\n \r\n \r\nB\r\n"sv, 0, {{0}, {0}}},   // gap lines
      {"A\r\n^^\r\nB\r\n"sv, 0, {{0}, {0}}},       // the page-end line
      {"A\r\n  ^^\r\nB\r\n"sv, 0, {{0}, {0}}},     // with its margin
      {"A\x0c"
       "B\r\nC\r\n"sv,
       0,
       {{0}, {0, kLine}}},                                  // a form feed
      {"A\r\nB\r\nC\r\n"sv, 2 * kLine, {{0, kLine}, {0}}},  // the form
      {"\x1b"
       "C\x02"
       "A\r\nB\r\nC\r\n"sv,
       0,
       {{0, kLine}, {0}}},
      {"\x1b"
       "3\x24"
       "A\r\nB\r\n"sv,
       0,
       {{0, 14.4}}},  // 36/180 inch
      {"\x1b"
       "0A\r\nB\r\n"sv,
       0,
       {{0, 9}}},
      {"A\x1bJ\x5a\r\nB\r\n"sv, 0, {{0, 36 + kLine}}},  // 90/180 inch at once
      {"A\r\n^^\r\n\x1a"sv, 0, {{0}}},  // no empty page at the end
      {"\x1a"sv, 0, {{}}},              // a report of nothing: one empty page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report));
    const Pages pages = print(c.report, c.form_length);
    // Page and line counts are asserted before use as indexes, since a missing page would
    // otherwise be read out of range.
    ASSERT_EQ(pages.pages.size(), c.tops.size());
    for (size_t p = 0; p < c.tops.size(); ++p) {
      ASSERT_EQ(pages.pages[p].size(), c.tops[p].size()) << "page " << p;
      for (size_t i = 0; i < c.tops[p].size(); ++i) {
        EXPECT_NEAR(pages.pages[p][i].top, c.tops[p][i], 0.01)
            << "page " << p << " line " << i;
      }
    }
  }
}

TEST(ReportPrinterTest, GapLinesAndPageEndsAreTheReportsPagingMarks) {
  for (const char* report : {"A\r\n^^\r\nB\r\n", "A\r\n \r\n \r\nB\r\n"}) {
    // A new printer for each report, so that marks seen in one cannot count for the next.
    Pages pages;
    ReportPrinter printer({10, 6, 0}, pages);
    printer.feed(report);
    printer.finish();
    EXPECT_TRUE(printer.has_paging_marks()) << report;
  }
  Pages pages;
  ReportPrinter printer({10, 6, 0}, pages);
  // A form feed ends a page without being a paging mark, and a single gap line is not one either.
  printer.feed(
      "A\x0c"
      "B\r\n \r\n");
  printer.finish();
  EXPECT_FALSE(printer.has_paging_marks());
}

TEST(ReportPrinterTest, ListsWhatThePageLeavesOut) {
  Pages pages;
  ReportPrinter printer({10, 6, 0}, pages);
  // The byte 0x01 belongs to ESC x and gets no entry of its own. What follows the end mark 0x1A is
  // neither printed nor listed.
  printer.feed(
      "A\x07\x07\r\nB\x1bx\x01\x80\r\n\x1a"
      "after the end");
  printer.finish();
  ASSERT_EQ(printer.left_out().size(), 3u);
  // Repeats are gathered in one entry with a count and the line, numbered from 1, where the first
  // was met.
  EXPECT_EQ(printer.left_out()[0].what, "control byte 0x07");
  EXPECT_EQ(printer.left_out()[0].count, 2u);
  EXPECT_EQ(printer.left_out()[0].first_line, 1u);
  EXPECT_EQ(printer.left_out()[1].what, "ESC x");
  EXPECT_EQ(printer.left_out()[1].first_line, 2u);
  EXPECT_EQ(printer.left_out()[2].what, "byte 0x80 that begins no character");
  EXPECT_TRUE(printer.ended_with_mark());
  EXPECT_EQ(text_of(pages.pages[0][1]), "B");
}

TEST(ReportPrinterTest, RefusesWhatIsNoReport) {
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "is empty"},
      {"A\nB\r\n", "line 1 ends without a carriage return"},
      {"A\r\nB", "ends inside a line"},
      {std::string(70000, 'x') + "\r\n",
       "holds a line longer than any report has"},
      {"\x01\x02\x03\x04\x05\r\n", "is mostly bytes that no report holds"},
  };
  for (const auto& c : cases) {
    Pages pages;
    ReportPrinter printer({10, 6, 0}, pages);
    printer.feed(c.bytes);
    // An empty report or one that stops inside a line can only be recognised once the input is
    // known to be over, so the error is read after this.
    printer.finish();
    // Only the first 20 bytes are shown, to keep the line of 70000 out of a failure message.
    EXPECT_EQ(printer.error(), c.error) << c.bytes.substr(0, 20);
  }
}

TEST(PdfNameTest, ReplacesTheReportsExtension) {
  // Only the last dot of the file name counts: "a.b.c" loses just ".c", and the dot in
  // "dir.x/REPORT" belongs to the folder. A dot that begins the name starts no extension, and "-"
  // is passed through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"DEMO.TXT", "DEMO.PDF"},
      {"report", "report.PDF"},
      {"a.b.c", "a.b.PDF"},
      {"dir.x/REPORT", "dir.x/REPORT.PDF"},
      {"dir/.hidden", "dir/.hidden.PDF"},
      {"-", "-"},
  };
  for (const auto& [report, pdf] : cases) {
    EXPECT_EQ(default_pdf_name(report), pdf) << report;
  }
}

}  // namespace
}  // namespace tova::pdf
