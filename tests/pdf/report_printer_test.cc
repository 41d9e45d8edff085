// The printer that tova-pdf puts a report through: where characters land,
// in which style, and where pages end, for report bytes of both modes.

#include "pdf/report_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/pdf_options.h"
#include "view/report_view.h"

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

// 10 characters and 6 lines per inch, on a form `form_length` long.
PrinterSetup setup(double form_length = 0) {
  PrinterSetup s;
  s.form_length = form_length;
  return s;
}

Pages print(std::string_view report, double form_length = 0) {
  Pages pages;
  ReportPrinter printer(setup(form_length), pages);
  printer.feed(report);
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
    Pages pages;
    ReportPrinter printer(setup(), pages);
    printer.feed(report);
    printer.finish();
    EXPECT_TRUE(printer.has_paging_marks()) << report;
  }
  Pages pages;
  ReportPrinter printer(setup(), pages);
  printer.feed(
      "A\x0c"
      "B\r\n \r\n");
  printer.finish();
  EXPECT_FALSE(printer.has_paging_marks());
}

TEST(ReportPrinterTest, ListsWhatThePageLeavesOut) {
  Pages pages;
  ReportPrinter printer(setup(), pages);
  printer.feed(
      "A\x07\x07\r\nB\x1bx\x01\x80\r\n\x1a"
      "after the end");
  printer.finish();
  ASSERT_EQ(printer.left_out().size(), 3u);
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
      {"A\nB\r\n",
       "ends its line 1 without a carriage return (TOVA ends every line with "
       "CR LF)"},
      {"A\r\nB", "ends inside a line"},
      {std::string(70000, 'x') + "\r\n",
       "holds a line longer than any report has"},
      {"\x01\x02\x03\x04\x05\r\n", "is mostly bytes that no report holds"},
  };
  for (const auto& c : cases) {
    Pages pages;
    ReportPrinter printer(setup(), pages);
    printer.feed(c.bytes);
    printer.finish();
    EXPECT_EQ(printer.error(), c.error) << c.bytes.substr(0, 20);
  }
}

// Moves that would take the print head past the carriage (relative moves
// piling up over lines whose CR LF they swallow, an absolute move, tabs)
// stop at its end, and what would print beyond it is left out; the head
// never goes left of the margin either.
TEST(ReportPrinterTest, KeepsThePrintHeadOnTheCarriage) {
  // ESC \ of 32767/120 inch, 16,000 times a line; the last one swallows the
  // line's CR LF, so that the next line goes on from there.
  std::string far_right = "\x1bM\x0f";  // 20 cells an inch: the finest tabs
  std::string moves;
  for (int i = 0; i < 16000; ++i) moves += "\x1b\\\xff\x7f";
  moves += "\x1b\\";
  for (int i = 0; i < 200; ++i) far_right += moves + "\r\n";
  const struct {
    const char* name;
    std::string report;
    std::vector<double> xs;  // of the characters printed
  } cases[] = {
      {"past the end, then a tab", far_right + "\tA\r\n", {}},
      {"back from the end",
       far_right + std::string("\x1b\\\x00\x80"
                               "A\r\n"sv),
       {kCarriageEnd - 32768 * 0.6}},
      {"the farthest absolute move",
       "\x1b$\xff\xff"
       "A\r\n",
       {65535 * 1.2}},
      {"left of the margin",
       std::string("\b\b\x1b\\\x00\x80"
                   "A\r\n"sv),
       {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pages pages;
    ReportPrinter printer(setup(), pages);
    printer.feed(c.report);
    printer.finish();
    ASSERT_EQ(printer.error(), "");
    ASSERT_EQ(pages.pages.size(), 1u);
    std::vector<double> xs;
    for (const PrintedLine& line : pages.pages[0]) {
      for (const PlacedChar& ch : line.chars) xs.push_back(ch.x);
    }
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 0.01);
    EXPECT_LE(printer.widest(), kCarriageEnd);
    if (c.xs.empty()) {
      ASSERT_EQ(printer.left_out().size(), 1u);
      EXPECT_EQ(printer.left_out()[0].what, "text beyond the right margin");
    }
  }
}

// Characters and line feeds of each sheet, as printed.
struct Sheets : PageSink {
  void print_line(const PrintedLine& line) override {
    chars.back() += line.chars.size();
    ++lines.back();
  }
  void end_page() override {
    chars.push_back(0);
    lines.push_back(0);
  }
  std::vector<size_t> chars{0};
  std::vector<size_t> lines{0};
};

std::string repeated(std::string_view line, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += line;
  return text;
}

// Line spacing 0 keeps the paper where it is, and a page without a page end
// may hold any number of characters: a sheet ends after at most so many
// line feeds and characters all the same, a line cut between two sheets.
TEST(ReportPrinterTest, EndsASheetAtItsBounds) {
  {
    Sheets sheets;
    ReportPrinter printer(setup(), sheets);
    printer.feed(
        "\x1b"
        "3" +
        std::string(1, '\0') + repeated("x\r\n", 2500) + "\x1a");
    printer.finish();
    EXPECT_EQ(sheets.lines, (std::vector<size_t>{kMostFeedsOnASheet,
                                                 kMostFeedsOnASheet, 500, 0}));
    EXPECT_EQ(printer.sheets_ended_at_feeds(), 2u);
  }
  {
    Sheets sheets;
    ReportPrinter printer(setup(), sheets);
    printer.feed(repeated(std::string(2000, 'x') + "\r\n", 70) + "\x1a");
    printer.finish();
    const size_t all = 2000 * 70;
    EXPECT_EQ(sheets.chars,
              (std::vector<size_t>{kMostCharsOnASheet, kMostCharsOnASheet,
                                   all - 2 * kMostCharsOnASheet, 0}));
    EXPECT_EQ(printer.sheets_ended_at_chars(), 2u);
    // The line cut by the first sheet's end goes on at the top of the next.
    EXPECT_EQ(sheets.lines[0], kMostCharsOnASheet / 2000 + 1);
  }
}

// A first reading finds the pages of the report that run past a sheet's
// bounds and leaves them out of the height the pages need; given those, a
// second reading draws them over sheets of the page length.
TEST(ReportPrinterTest, DrawsPagesThatRunPastTheBoundsOverSheets) {
  const std::string report = "a\r\n^^\r\n" + repeated("x\r\n", 1500) +
                             "^^\r\n" + repeated("y\r\n", 10) + "\x1a";
  Sheets first;
  ReportPrinter measuring(setup(), first);
  measuring.feed(report);
  measuring.finish();
  EXPECT_EQ(measuring.long_pages(), std::vector<size_t>{1});
  EXPECT_NEAR(measuring.tallest(), 10 * kLine, 0.01);

  PrinterSetup again = setup();
  again.long_pages = measuring.long_pages();
  again.long_page_lines = 60;
  Sheets second;
  ReportPrinter printer(again, second);
  printer.feed(report);
  printer.finish();
  std::vector<size_t> expected = {1};
  for (int i = 0; i < 25; ++i) expected.push_back(60);
  expected.push_back(10);
  expected.push_back(0);
  EXPECT_EQ(second.lines, expected);
  EXPECT_EQ(printer.sheets_ended_at_feeds(), 0u);
}

// The pages tova-view shows: the rules of page ends, and the last page when
// its closing rule names it.
size_t viewed_pages(std::string_view report) {
  const std::string shown = report_screen_text(report);
  size_t pages = 0;
  for (size_t at = shown.find("---- page "); at != std::string::npos;
       at = shown.find("---- page ", at + 1)) {
    ++pages;
  }
  return pages;
}

// tova-pdf and tova-view end pages at the same places: page-end lines, runs
// of gap lines, form feeds, none of them inside a printer command.
TEST(ReportPrinterTest, CountsThePagesAsTheViewerDoes) {
  const std::string_view reports[] = {
      "a\r\n^^\r\nb\r\n^^\r\n\x1a"sv,
      "a\r\n \r\n \r\n \r\nb\r\n \r\n \r\n \r\n\x1a"sv,
      "a\r\n \r\nb\r\n\x1a"sv,
      "a\x0c"
      "b\r\n\x0c\r\nc\r\n\x1a"sv,
      "a\r\n \r\n \r\n^^\r\nb\r\n\x1a"sv,  // an empty page between
      "\x1b"
      "C\x0c"
      "a\r\n\x1bK\x04\x00\r\n^^\r\nb\r\n\x1a"sv,
      "  ^^  \r\nx^^\r\n^^^\r\n\x1a"sv,
      "a\r\n^^\r\n \r\n \r\n\x1a"sv,
  };
  for (std::string_view report : reports) {
    SCOPED_TRACE(::testing::PrintToString(std::string(report)));
    Pages pages;
    ReportPrinter printer(setup(), pages);
    printer.feed(report);
    printer.finish();
    ASSERT_EQ(printer.error(), "");
    EXPECT_EQ(printer.pages(), viewed_pages(report));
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
