// A user's first hour, through the built program: names and paths as Linux
// users give them (folders, absolute paths, dots in folders, long names, the
// DOS help switch), and parameter files and sample tables as today's editors
// write them (UTF-8, a byte-order mark, no line end behind the last line).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"
#include "text/ascii.h"

namespace tova {
namespace {

using testing::gb;
using testing::read_file;
using testing::run_tova_binary;
using testing::ScratchDir;
using testing::write_file;

// A row pattern, a page bottom with the print date, and the end.
constexpr char kSample[] =
    "|*1      |&FIELD\r\n"
    "*#              &BOTTOM\r\n"
    "-- end --       &END\r\n\x1A";

// The answers of the dialog after the table, the sample table and the
// output: Enter up to the date, which is typed.
const std::string kRestOfTheDialog = std::string(8, '\n') + "1995\n7\n5\n";

void write_table(const std::string& path) {
  testing::write_dbf(path, {{"NAME", 'C', 8}}, {{"WANG"}, {"LI"}});
}

class FirstHour : public ::testing::Test {
 protected:
  FirstHour() { testing::write_plain_printer_codes(dir_.file("ZOLK40.DAT")); }

  void make_folder(const std::string& folder) const {
    std::filesystem::create_directories(dir_.file(folder));
  }

  ScratchDir dir_;
};

// The dialog's defaults come from the parameter file's name, in its folder,
// and go into the file with '\' between folders; the next run reads them
// back and finds the table and writes the report there, without asking.
TEST_F(FirstHour, AParameterFileInAFolderKeepsItsDefaultsThere) {
  make_folder("sub");
  make_folder("abs");
  write_table(dir_.file("sub/DEMO.DBF"));
  write_table(dir_.file("abs/DEMO.DBF"));
  write_file(dir_.file("sub/DEMO.SMP"), kSample);
  write_file(dir_.file("abs/DEMO.SMP"), kSample);
  const std::string absolute = dir_.file("abs");
  const struct {
    std::string arg;
    std::string folder;   // where the files are
    std::string written;  // the folder as the parameter file holds it
  } cases[] = {
      {"sub/DEMO.PAR", "sub/", "SUB\\"},
      {"./sub/DEMO.PAR", "sub/", ".\\SUB\\"},
      {absolute + "/DEMO.PAR", "abs/",
       upper_ascii_copy(with_dos_separators(absolute)) + "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    const std::string sample = c.folder + "DEMO.SMP";
    std::string answers = "\n" + sample;
    answers += "\n\n";
    answers += kRestOfTheDialog;
    const auto first = run_tova_binary({c.arg}, answers, dir_.path());
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(read_file(dir_.file(c.folder + "DEMO.PAR")),
              c.written + "DEMO.DBF\r\n/S=" + with_dos_separators(sample) +
                  "/O=" + c.written + "DEMO.O/TP=2/Y=1995/M=7/D=5\r\n\x1A");
    const std::string report = read_file(dir_.file(c.folder + "DEMO.O"));
    EXPECT_NE(report.find("|WANG    |"), std::string::npos) << report;

    std::filesystem::remove(dir_.file(c.folder + "DEMO.O"));
    const auto again = run_tova_binary({c.arg}, "", dir_.path());
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(read_file(dir_.file(c.folder + "DEMO.O")), report);
    std::filesystem::remove(dir_.file(c.folder + "DEMO.PAR"));
    std::filesystem::remove(dir_.file(c.folder + "DEMO.O"));
  }
}

// A hand-written parameter file with Unix habits: a table with a dot in its
// folder and its extension in small letters, blanks between the options,
// folders written with '\' as the option line needs them, and an output
// name far longer than DOS allowed.
TEST_F(FirstHour, NamesWithFoldersWorkInEveryPlace) {
  make_folder("data.2026");
  make_folder("lay");
  make_folder("reports/2026/monthly");
  write_table(dir_.file("data.2026/kehu.dbf"));
  write_file(dir_.file("lay/DEMO.SMP"), kSample);
  write_file(dir_.file("reports/PAY.PAR"),
             "./data.2026/kehu.dbf\r\n"
             "/S=lay\\DEMO.SMP /O=reports\\2026\\monthly\\kehu-report.txt "
             "/Y=1995/M=7/D=5\r\n");
  // reports/PAY.PAR names the file: the "/P" that begins "/PAY.PAR" is no
  // printer switch.
  const auto result = run_tova_binary({"reports/PAY.PAR"}, "", dir_.path());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string report =
      read_file(dir_.file("reports/2026/monthly/KEHU-REPORT.TXT"));
  EXPECT_NE(report.find("|WANG    |"), std::string::npos) << report;
  EXPECT_NE(result.out.find(gb("和数据库 ./DATA.2026/KEHU.DBF 输出报表 "
                               "REPORTS\\2026\\MONTHLY\\KEHU-REPORT.TXT")),
            std::string::npos)
      << testing::utf8(result.out);
}

// Files as today's editors write them: UTF-8 behind a byte-order mark, and
// the page bottom as a last line without a line end.  The report is the one
// of the same files in GB2312.
TEST_F(FirstHour, FilesOfTodaysEditorsPrintAsTheirGb2312Text) {
  write_table(dir_.file("STAFF.DBF"));
  const std::string bom = "\xEF\xBB\xBF";
  const std::string options = "/S=REP.SMP/O=OUT.TXT/PL=4/PM=0/Y=1995/M=7/D=5";
  write_file(dir_.file("REP"), bom + "staff\r\n" + options);
  write_file(dir_.file("REP.SMP"),
             bom + "姓名 *1      &FIELD\r\n完 *#              &BOTTOM");
  const auto result = run_tova_binary({"REP"}, "", dir_.path());
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.out.find(gb("[数据库文件名   dBASE file name ] = STAFF\n")),
            std::string::npos);
  const std::string report = read_file(dir_.file("OUT.TXT"));
  EXPECT_NE(report.find(gb("姓名 WANG")), std::string::npos)
      << testing::utf8(report);
  EXPECT_NE(report.find(gb("完 1995年 7月 5日")), std::string::npos)
      << testing::utf8(report);
}

// The DOS user's help switch shows the usage and makes no file.  The folder
// holds no ZOLK40.DAT and the built program's system copy does not exist, so
// a run that took "/h" for a parameter file would end before it opened any.
TEST_F(FirstHour, TheDosHelpSwitchShowsTheUsage) {
  ScratchDir empty;
  for (const char* arg : {"/?", "/h", "/H", "/help", "/HELP", "/Help"}) {
    SCOPED_TRACE(arg);
    const auto result = run_tova_binary({arg}, "", empty.path());
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out.rfind("Usage: tova", 0), 0u) << result.out;
    EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
  }
}

}  // namespace
}  // namespace tova
