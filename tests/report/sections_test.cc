/*
 * Checks the printing of those template lines that carry a given tag: what is cut off, which
 * placeholders are filled and when a page break comes in between. The tests set up the sample,
 * page number and line counter in a ReportFixture, run print_section() through it and compare the
 * text it returns.
 */
#include "report/sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gb.h"
#include "support/report_fixture.h"

namespace tova {
namespace {

using testing::gb;
using testing::ReportFixture;

// Prints `tag`'s section of `lines` on page `page`.
std::string section(const std::vector<std::string>& lines, const char* tag,
                    uint16_t page = 1, ReportFixture* fixture = nullptr) {
  ReportFixture local;
  // A test that sets the page state beforehand or reads it afterwards passes its own fixture; the
  // others get a fresh one. The page number is overwritten with `page` in both cases.
  ReportFixture& f = fixture != nullptr ? *fixture : local;
  f.sample(lines);
  f.settings().page_number = page;
  return f.print([tag](ReportOutput& output, ReportRecords records) {
    print_section(output, records.templ, records.work_line, tag);
  });
}

TEST(PrintSection, TagsMatchInAnyCaseAndCutTheLine) {
  const std::vector<std::string> lines = {
      "Caption &head comment behind the tag",
      "no tag here",
      "+--+&HEAD &INTER",
      "+==+&inter &head",
      "Total &bottom",
  };
  // The cut is made at the tag asked for, not at the first tag of the line, so "&inter" survives
  // in the last line. Blanks before the cut are dropped.
  EXPECT_EQ(section(lines, "&HEAD"), "Caption\r\n+--+\r\n+==+&inter\r\n");
  EXPECT_EQ(section(lines, "&BOTTOM"), "Total\r\n");
  EXPECT_EQ(section(lines, "&TITLE"), "");
}

TEST(PrintSection, FillsTheFirstPageLabelAndDate) {
  const std::vector<std::string> lines = {
      "*^      *^ &bottom",
      "on *# &bottom",
      "x*^&bottom",
  };
  // Page 12: "第 12 页" is 8 bytes over "*^" and the 6 bytes behind it; the
  // date runs 12 bytes past the line's end.
  EXPECT_EQ(section(lines, "&BOTTOM", 12),
            gb("第 12 页*^\r\non 1991年07月19日\r\nx第 12 页\r\n"));
}

TEST(PrintSection, LinesInFrontOfTheTemplateAreNeverPrinted) {
  ReportFixture f;
  f.sample({"DB &head", "/O=X &head", "line &head"});
  // The index counts from 0: with 2, the first two lines are passed over although both carry the
  // tag.
  f.run().templ.first_template_line = 2;
  EXPECT_EQ(f.print([](ReportOutput& output, ReportRecords records) {
    print_section(output, records.templ, records.work_line, "&HEAD");
  }),
            "line\r\n");
}

TEST(PrintSection, AnEndTooLongForThePageStartsANewOne) {
  ReportFixture f;
  f.run().page.line_on_page = 3;
  f.settings().page_length = 4;
  // The label in the second line reads page 2, so the page number has to go up at the break,
  // before that line is filled.
  EXPECT_EQ(
      section({"end 1 &end", "end 2 *^ &end", "end 3 &end"}, "&END", 1, &f),
      gb("end 1\r\n^^\r\nend 2 第 2 页\r\nend 3\r\n"));
  EXPECT_EQ(f.run().page.line_on_page, 1);
}

TEST(PrintSection, OnlyTheEndChecksThePage) {
  ReportFixture f;
  f.run().page.line_on_page = 30;
  f.settings().page_length = 4;
  // The counter already stands far beyond the page length of 4, yet a head prints without a break
  // and merely adds its one line.
  EXPECT_EQ(section({"head &head"}, "&HEAD", 1, &f), "head\r\n");
  EXPECT_EQ(f.run().page.line_on_page, 31);
}

}  // namespace
}  // namespace tova
