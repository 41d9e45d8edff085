#include "view/report_view.h"

#include <gtest/gtest.h>
#include <wchar.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console_codec.h"
#include "support/gb.h"
#include "support/locale.h"

namespace tova {
namespace {

using namespace std::string_literals;
using testing::gb;

// A rule across the page, with at least four dashes behind a long label.
std::string rule(const std::string& label, size_t width = 40) {
  // "page 1" makes 12 columns with its lead, so 28 dashes fill 40. The longest label here makes
  // 48, and the maximum then gives 52; without it the unsigned subtraction would wrap.
  std::string line = "---- " + label + " ";
  return line +
         std::string(std::max(width, line.size() + 4) - line.size(), '-') +
         "\n";
}

TEST(ReportView, ShowsLinesAsOnPaperWithARuleAtEveryPageEnd) {
  const struct {
    const char* name;
    std::string report;
    std::string shown;
  } cases[] = {
      {"lines", "a\r\n  b\r\n\x1A", "a\n  b\n" + rule("page 1, end of report")},
      {"page ends", "p1\r\n^^\r\np2\r\n^^\r\n\x1A",
       "p1\n" + rule("page 1") + "p2\n" + rule("page 2") +
           rule("end of report")},
      {"a page end after the margin", "  ^^ \r\nx^^\r\n^^^\r\n\x1A",
       rule("page 1") + "x^^\n^^^\n" + rule("page 2, end of report")},
      {"a run of gap lines", "p1\r\n \r\n \r\np2\r\n \r\n \r\n \r\n\x1A",
       "p1\n" + rule("page 1") + "p2\n" + rule("page 2") +
           rule("end of report")},
      {"one gap line", "p1\r\n \r\np2\r\n\x1A",
       "p1\n \np2\n" + rule("page 1, end of report")},
      {"form feeds", "p1\x0Cp2\r\n\x0C\r\np3\r\n\x1A",
       "p1\n" + rule("page 1") + "p2\n" + rule("page 2") + "\np3\n" +
           rule("page 3, end of report")},
      {"no end mark", "p1\r\n^^\r\np2\r\n",
       "p1\n" + rule("page 1") + "p2\n" +
           rule("page 2, no end mark: the run stopped early")},
      {"a last line without its line end", "last\x1A",
       "last\n" + rule("page 1, end of report")},
      {"the end mark alone", "\x1A", rule("end of report")},
      {"nothing", "", rule("no end mark: the run stopped early")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(report_screen_text(c.report), c.shown);
  }
}

TEST(ReportView, WritesOutBytesATerminalWouldActOn) {
  const struct {
    std::string report;
    std::string shown;
  } cases[] = {
      {"\x1B@\x1Bl\x05Name\r\n", "<1B>@<1B>l<05>Name"},
      {"a\0b\x0B\x7F\r\n"s, "a<00>b<0B><7F>"},
      // The bytes of printer commands, a form feed among them (ESC C sets
      // the form to 12 lines), are no text.
      {"\x1B"
       "C\x0C\x1B$\x80\x1Bx\r\n",
       "<1B>C<0C><1B>$<80><1B>x"},
      // The four-byte forms of the C1 controls are controls too.
      {"\x81\x30\x83\x37"
       "2J\r\n",
       "<81><30><83><37>2J"},
      {"over\rstrike\r\r\n", "over<0D>strike<0D>"},
      {"\x1A in the middle\r\n", "<1A> in the middle"},
      {"tab\there\r\n", "tab\there"},
      // GB2312 stays; bytes that begin no character are written out.
      {gb("中文") + "\x80\xFF\r\n", gb("中文") + "<80><FF>"},
      {"cut \xD6\r\n", "cut <D6>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.report));
    const std::string shown = report_screen_text(c.report);
    EXPECT_EQ(shown.substr(0, shown.find('\n')), c.shown);
  }
}

TEST(ReportView, DrawsRulesAsWideAsTheWidestLine) {
  const std::string wide(50, 'x');
  // Each rule is as wide as the lines of its own page.
  EXPECT_EQ(
      report_screen_text(wide + "\r\n^^\r\nx\r\n\x1A"),
      wide + "\n" + rule("page 1", 50) + "x\n" + rule("page 2, end of report"));
  // A double-byte character is two columns on paper; a tab reaches the next
  // stop of eight.
  const std::string chinese =
      gb("一二三四五六七八九十一二三四五六七八九十一二三");
  EXPECT_EQ(report_screen_text(chinese + "\r\n\x1A"),
            chinese + "\n" + rule("page 1, end of report", 46));
  EXPECT_EQ(report_screen_text("\t\t\t\t\t\tx\r\n\x1A"),
            "\t\t\t\t\t\tx\n" + rule("page 1, end of report", 49));
}

// The view is made as the report is read: cut into pieces anywhere, even
// inside a character, a CR LF or a held page-end line, it shows the same.
TEST(ReportView, ShowsTheSameHoweverTheReportComesInPieces) {
  const std::string report = gb("标题\r\n  ^^ \r\n┌──┐\r\n \r\n \r\n") +
                             "\x81\x30\x83\x37\x1B"
                             "C\x0C^^\r\nover\rprint\r\n\x0C\t^\r\n\x1A";
  const std::string whole = report_screen_text(report);
  for (size_t first = 0; first <= report.size(); ++first) {
    for (size_t second = first; second <= report.size(); ++second) {
      std::string shown;
      struct : ScreenSink {
        void show(std::string_view text) override { out->append(text); }
        std::string* out;
      } screen;
      screen.out = &shown;
      ReportView view(screen);
      view.feed(std::string_view(report).substr(0, first));
      view.feed(std::string_view(report).substr(first, second - first));
      view.feed(std::string_view(report).substr(second));
      view.finish();
      ASSERT_EQ(shown, whole) << first << " " << second;
    }
  }
}

// A line of any length is shown without being held: blanks that may yet be
// part of a page-end line are counted, not kept.
TEST(ReportView, ShowsLongLinesOfBlanksAndCarets) {
  const std::string blanks(100000, ' ');
  EXPECT_EQ(report_screen_text(blanks + "x\r\n" + blanks + "^^" + blanks +
                               "\r\n\x1A"),
            blanks + "x\n" + rule("page 1", 100001) + rule("end of report"));
}

// Columns on a UTF-8 terminal, as wcswidth counts them.
std::vector<int> screen_widths(const std::string& utf8_text) {
  std::vector<int> widths;
  std::istringstream lines(utf8_text);
  std::string line;
  while (std::getline(lines, line)) {
    // No character takes fewer than one byte, so this holds the whole line and its closing zero.
    std::wstring wide(line.size() + 1, L'\0');
    // Decodes by the current locale, so the caller must have set a UTF-8 one.
    const size_t n = mbstowcs(wide.data(), line.c_str(), wide.size());
    EXPECT_NE(n, static_cast<size_t>(-1)) << line;
    widths.push_back(wcswidth(wide.c_str(), n));
  }
  return widths;
}

TEST(ReportView, LinesUpABoxDrawnTableOnAUtf8Terminal) {
  // Must outlive the calls to screen_widths below.
  testing::ScopedCtypeLocale locale("C.UTF-8");
  if (!locale.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  auto codec = make_utf8_codec();
  ASSERT_NE(codec, nullptr);
  // Every line 16 columns on paper.
  const std::string report =
      gb("┌──┬───┐\r\n"
         "│姓名│ 部门 │\r\n"
         "├──┼───┤\r\n"
         "│张三│销售部│\r\n"
         "│Li  │ IT   │\r\n"
         "└──┴───┘\r\n"
         "^^\r\n\x1A");
  const std::string shown = codec->to_screen(report_screen_text(report));
  // A box character has two columns on paper but one by wcswidth, so the codec has to fill the
  // other for the six table lines to stay at 16. The two rules keep the minimum of 40.
  EXPECT_EQ(screen_widths(shown),
            (std::vector<int>{16, 16, 16, 16, 16, 16, 40, 40}))
      << shown;
}

}  // namespace
}  // namespace tova
