// Reprinting part of a report: tova --pages=FIRST-LAST prints those pages as
// the whole run prints them (heads, bottoms, page numbers and the closing
// section where it puts them), pauses only between pages it prints, and
// says so when the range holds no page of the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/fake_lp.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

constexpr int kRecords = 30;

// 30 records N1..N30, printed through a table of four rows a page (with
// /PL=6: the title, the head, the rows and the bottom with its page label)
// or through a card a record.
class PageRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(TOVA_DEFAULT_CODES_FILE,
                               dir_.file("ZOLK40.DAT"));
    std::vector<Row> records;
    for (int n = 1; n <= kRecords; ++n) {
      records.push_back({"N" + std::to_string(n)});
    }
    write_dbf(dir_.file("T.DBF"), {{"NAME", 'C', 10}}, records);
    write_file(dir_.file("GRID.SMP"),
               "Staff list&TITLE\r\n+----------+&HEAD\r\n|*1        |&FIELD\r\n"
               "  *^&BOTTOM\r\nThe end&END\r\n\x1A");
    write_file(dir_.file("CARD.SMP"), "Card of *1\r\n  *^\r\n\x1A");
    std::filesystem::create_directory(dir_.file("spool"));
  }

  // Runs REP with `options` and the arguments `args` in front of its name.
  ProcessResult run(const std::string& options,
                    const std::vector<std::string>& args = {},
                    const std::string& keys = "") {
    write_file(dir_.file("REP"), "T\r\n" + options + "\r\n\x1A");
    std::vector<std::string> all = args;
    all.emplace_back("REP");
    return run_tova_binary(all, keys, dir_.path(),
                           fake_lp_environment(dir_.file("spool")));
  }
  std::string output() const { return read_file(dir_.file("OUT.TXT")); }
  // The jobs of the stand-in lp, which are taken away for the next run.
  std::vector<std::string> take_jobs() {
    auto jobs = fake_lp_jobs(dir_.file("spool"));
    std::filesystem::remove_all(dir_.file("spool"));
    std::filesystem::create_directory(dir_.file("spool"));
    return jobs;
  }

  ScratchDir dir_;
};

// The pages of a report whose pages end in the page-end line, and its
// closing byte apart.
std::vector<std::string> pages_of(std::string report) {
  EXPECT_EQ(report.back(), '\x1A');
  report.pop_back();
  std::vector<std::string> pages;
  size_t at = 0;
  for (size_t end; (end = report.find("^^\r\n", at)) != std::string::npos;) {
    pages.push_back(report.substr(at, end - at));
    at = end + 4;
  }
  pages.push_back(report.substr(at));
  return pages;
}

// Pages first..last (counted from 1) of `pages`, as a report that ends its
// pages with the page-end line holds them.
std::string joined(const std::vector<std::string>& pages, size_t first,
                   size_t last) {
  std::string report;
  for (size_t p = first; p <= last; ++p) {
    if (p > first) report += "^^\r\n";
    report += pages[p - 1];
  }
  return report + "\x1A";
}

TEST_F(PageRangeTest, PrintsThePagesOfTheWholeReport) {
  const struct {
    const char* name;
    const char* options;
    std::vector<std::string> args;
    size_t first, last;  // counted from the report's first page
  } cases[] = {
      {"a table from the title",
       "/S=GRID.SMP/TP=2/PL=6/PM=0",
       {"--pages=1-2"},
       1,
       2},
      {"a table to the closing section",
       "/S=GRID.SMP/TP=2/PL=6/PM=0",
       {"--pages", "7-"},
       7,
       8},
      {"a table counted from /YM=",
       "/S=GRID.SMP/TP=2/PL=6/PM=0/YM=10",
       {"--pages=12-13"},
       3,
       4},
      {"one page", "/S=GRID.SMP/TP=2/PL=6/PM=0", {"--pages=4"}, 4, 4},
      {"a card a record", "/S=CARD.SMP/TP=3/PM=0", {"--pages=-3"}, 1, 3},
      {"cards counted from /YM=",
       "/S=CARD.SMP/TP=3/PM=1/YM=100",
       {"--pages=128-"},
       29,
       30},
      {"the last option wins",
       "/S=CARD.SMP/TP=3/PM=0",
       {"--pages=1-2", "--pages=5-6"},
       5,
       6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string options = std::string(c.options) + "/O=OUT.TXT";
    ProcessResult result = run(options);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::vector<std::string> pages = pages_of(output());
    ASSERT_GE(pages.size(), c.last);
    result = run(options, c.args);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(output(), joined(pages, c.first, c.last));
  }
  // The table's pages: its first with the title, its last with the closing
  // section.
  run("/S=GRID.SMP/TP=2/PL=6/PM=0/O=OUT.TXT");
  const std::vector<std::string> pages = pages_of(output());
  ASSERT_EQ(pages.size(), 8u);
  EXPECT_EQ(pages[0].rfind("Staff list\r\n+", 0), 0u);
  EXPECT_NE(pages[7].find("The end"), std::string::npos);
}

// Where line `n` (counted from 0) of a report begins.
size_t line_start(const std::string& report, int n) {
  size_t at = 0;
  for (int line = 0; line < n; ++line) at = report.find("\r\n", at) + 2;
  return at;
}

// Pages of gap lines are filled to the page length: the range prints the
// same lines of the same pages, with the gap between them.
TEST_F(PageRangeTest, KeepsThePagesFilledAndTheGapsBetweenThem) {
  const std::string options = "/S=GRID.SMP/TP=2/PL=6/PM=2/O=OUT.TXT";
  ASSERT_EQ(run(options).exit_code, 0);
  const std::string whole = output();
  ASSERT_EQ(run(options, {"--pages=3-4"}).exit_code, 0);
  // A page is 6 lines and 2 gap lines; page 3 begins behind two of them,
  // and page 4 ends 6 + 2 + 6 lines further.
  const size_t from = line_start(whole, 2 * 8);
  const size_t to = line_start(whole, 2 * 8 + 14);
  EXPECT_EQ(output(), whole.substr(from, to - from) + "\x1A");
  EXPECT_NE(output().find("|N9        |"), std::string::npos);
}

// On the printer with a pause between pages, the pauses come between the
// pages printed only: pages 3 to 5 are three jobs, with two pauses.
TEST_F(PageRangeTest, PausesOnlyBetweenPagesPrinted) {
  const std::string options = "/S=CARD.SMP/TP=3/PM=1/O=PRN";
  ProcessResult result = run(options, {}, std::string(kRecords, 'C'));
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::vector<std::string> whole = take_jobs();
  ASSERT_EQ(whole.size(), static_cast<size_t>(kRecords));

  result = run(options, {"--pages=3-5"}, "CC");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string pause = gb("请注意分页 Hand the paper,please !");
  size_t pauses = 0;
  for (size_t at = 0; (at = result.out.find(pause, at)) != std::string::npos;
       at += pause.size()) {
    ++pauses;
  }
  EXPECT_EQ(pauses, 2u);
  EXPECT_EQ(take_jobs(),
            std::vector<std::string>({whole[2], whole[3], whole[4] + "\x1A"}));
}

// A range that holds none of the report's pages prints nothing: a file gets
// its closing byte alone, the printer no job, and standard error says why.
TEST_F(PageRangeTest, ARangeWithoutPagesPrintsNothing) {
  const struct {
    const char* options;
    const char* pages;
    const char* said;
  } cases[] = {
      {"/S=GRID.SMP/TP=2/PL=6/PM=0/O=OUT.TXT", "--pages=9-",
       "tova: warning: --pages=9- holds none of the report's pages (pages 1 "
       "to 8): nothing is printed\n"},
      {"/S=GRID.SMP/TP=2/PL=6/PM=0/O=OUT.TXT/YM=20", "--pages=-19",
       "tova: warning: --pages=-19 holds none of the report's pages (pages 20 "
       "to 27): nothing is printed\n"},
      {"/S=CARD.SMP/TP=3/PM=1/O=PRN/E=1", "--pages=2",
       "tova: warning: --pages=2 holds none of the report's pages (page 1): "
       "nothing is printed\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    std::filesystem::remove(dir_.file("OUT.TXT"));
    const ProcessResult result = run(c.options, {c.pages});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, c.said);
    EXPECT_EQ(take_jobs(), std::vector<std::string>());
    if (std::string(c.options).find("OUT.TXT") != std::string::npos) {
      EXPECT_EQ(output(), "\x1A");
    }
  }
}

TEST_F(PageRangeTest, ARangeThatIsNoneIsBadUsage) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--pages=x"},
                                             {"--pages=5-3"},
                                             {"--pages="},
                                             {"--pages=-"},
                                             {"--pages=0--0"},
                                             {"REP", "--pages"}}) {
    SCOPED_TRACE(args.front());
    write_file(dir_.file("REP"), "T\r\n/S=CARD.SMP/O=OUT.TXT/TP=3\r\n\x1A");
    const ProcessResult result = run_tova_binary(args, "", dir_.path());
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err.rfind("tova: --pages", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("Usage: tova [--pages=FIRST-LAST]"),
              std::string::npos);
    EXPECT_FALSE(file_exists(dir_.file("OUT.TXT")));
  }
}

}  // namespace
}  // namespace tova::testing
