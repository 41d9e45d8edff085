// Whole two-dimensional reports, printed by the built program and compared
// byte for byte with output worked out by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/fake_lp.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::gb;
using testing::read_file;
using testing::ScratchDir;
using testing::write_file;

// The staff table: NAME C 10, AGE N 3, NOTE C 12.
void write_staff(const ScratchDir& dir,
                 const std::vector<testing::Row>& records) {
  testing::write_dbf(dir.file("STAFF.DBF"),
                     {{"NAME", 'C', 10}, {"AGE", 'N', 3}, {"NOTE", 'C', 12}},
                     records);
}

const std::vector<testing::Row> kTwoStaff = {
    {"WANG", " 30", "SHORT"},
    {gb("李平"), " 45", "A LONG REMARK TEXT"},
};

// Three columns (record number, name, note) with a separator between rows.
const char kStaffTemplate[] =
    "Staff list *#  &title\r\n"
    "+----+------+------+&head\r\n"
    "|No. |Name  |Note  |&head\r\n"
    "+----+------+------+&head &inter\r\n"
    "|*0  |*1    |*3    |&field\r\n"
    "+----+------+------+&bottom\r\n"
    "page *^      &bottom\r\n"
    "-- end --&end\r\n";

// Prints STAFF.DBF through `sample` with the options given and returns the
// report's bytes; the run's exit code must be `code`.
std::string print_report(const ScratchDir& dir, const std::string& sample,
                         const std::string& options, int code = 0) {
  testing::write_plain_printer_codes(dir.file("ZOLK40.DAT"));
  write_file(dir.file("REP.SMP"), sample);
  write_file(dir.file("REP.PAR"),
             "STAFF\r\n/S=REP.SMP/O=OUT.TXT/Y=1995/M=7/D=5" + options + "\r\n");
  const auto result = testing::run_tova_binary({"REP.PAR"}, "", dir.path());
  EXPECT_EQ(result.exit_code, code) << testing::utf8(result.out);
  return testing::file_exists(dir.file("OUT.TXT"))
             ? read_file(dir.file("OUT.TXT"))
             : "";
}

// The two records' rows, the same on every page length below.
const char kTwoStaffPage[] =
    "Staff list 1995年 7月 5日\r\n"
    "+----+------+------+\r\n"
    "|No. |Name  |Note  |\r\n"
    "+----+------+------+\r\n"
    "|  1 |WANG  |SHORT |\r\n"
    "+----+------+------+\r\n"
    "|  2 |李平  |A LONG|\r\n"
    "|    |      | REMAR|\r\n"
    "+----+------+------+\r\n"
    "page 第 1 页\r\n";

TEST(TwoDimensionalReport, EndFollowsTheLastPageOrStartsANewOne) {
  const struct {
    const char* options;
    const char* between;  // what stands between the page and the end
  } cases[] = {
      // 1 title line, 3 head lines, rows 4 lines high (3 for the note and
      // the separator), 2 bottom lines: a third row would need line 12 of
      // 10, so the end goes on a page of its own.
      {"/PL=12/PM=0", "^^\r\n"},
      // With room left on the page the end follows the bottom.
      {"/PL=20/PM=0", ""},
      // Gap lines instead of the page-break line.
      {"/PL=12/PM=2", " \r\n \r\n \r\n \r\n"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    write_staff(dir, kTwoStaff);
    EXPECT_EQ(print_report(dir, kStaffTemplate, c.options),
              gb(std::string(kTwoStaffPage) + c.between + "-- end --\r\n\x1A"))
        << c.options;
  }
}

TEST(TwoDimensionalReport, PrinterRunsExpandTheCodesThroughTheSpooler) {
  ScratchDir dir;
  write_staff(dir, kTwoStaff);
  write_file(dir.file("ZOLK40.DAT"), read_file(TOVA_DEFAULT_CODES_FILE));
  write_file(dir.file("REP.SMP"),
             "^BStaff^C list *#  &title\r\n"
             "|*0  |*1    |*3    |&field\r\n"
             "^(12)page *^      &bottom\r\n");
  write_file(dir.file("REP.PAR"),
             "STAFF\r\n/S=REP.SMP/TP=2/PM=0/LM=3/Y=1995/M=7/D=5\r\n");
  mkdir(dir.file("spool").c_str(), 0755);
  const auto result =
      testing::run_tova_binary({"REP.PAR/P"}, "", dir.path(),
                               testing::fake_lp_environment(dir.file("spool")));
  EXPECT_EQ(result.exit_code, 0) << testing::utf8(result.out);
  const auto jobs = testing::fake_lp_jobs(dir.file("spool"));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0], gb("  \x1B"
                        "EStaff\x1B"
                        "F list 1995年 7月 5日\r\n"
                        "  |  1 |WANG  |SHORT |\r\n"
                        "  |  2 |李平  |A LONG|\r\n"
                        "  |    |      | REMAR|\r\n"
                        "  \x0Cpage 第 1 页\r\n"
                        "\x1A"));
}

}  // namespace
}  // namespace tova
