// The whole first run of a new user, through the built program with piped
// standard input: no parameter file and no sample table, only a table.  The
// dialog's answers and the generator's keys come from the one stream; the
// parameter file, the sample table and the report are then checked byte for
// byte, and a rerun of the same command must print the same report without
// asking anything.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/new_user_files.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::gb;
using testing::read_file;
using testing::run_tova_binary;
using testing::ScratchDir;
namespace new_user = testing::new_user;

// Each answer of the dialog as a line: the database, the sample file, then
// Enter for every question up to the print date, which is typed.
std::string dialog_answers(const std::string& sample, const std::string& type) {
  std::string lines = "staff\n" + sample + "\n\n" + type + "\n";
  const size_t defaults = type == "3" ? 6 : 7;  // /B to /YM
  lines += std::string(defaults, '\n');
  return lines + "1995\n7\n5\n";
}

// The screen of the dialog for REP answered as above: piped answers are not
// echoed, so the questions follow one another.
std::string dialog_screen(int report_type) {
  const std::string layout = report_type == 2
                                 ? "[每页打印行数   PAGE lenth   /PL] = [ 58 ] "
                                   "[压缩打印否? 0=压缩 1=不压缩 /TT] = [ 0 ] "
                                 : "[记录跳转步长   STEP of jump /ST] = [ 1 ] ";
  return gb(
      "下面送入的参数将存放在参数表文件 REP 中\n"
      "[数据库文件名   dBASE file name ] = [ REP.DBF ] "
      "[样本表格文件名 SAMPLE file   /S] = [ 缺省时,附加在参数表文件中 ] "
      "[输出文件文件名 OUTPUT file   /O] = [ staff.O ] "
      "[输出报表的类型 REPORT TYPE  /TP] = ( 2--两维  3--多维 )  [ 2 ] "
      "[打印的起始记录 START record  /B] = [ 1 ] "
      "[打印的终止记录 END record    /E] = [ end ] " +
      layout +
      "[左边空白列数   LEFT margin  /LM] = [ 1 ] "
      "[页间空白行数   MARGIN lines /PM] = [ 1--页间暂停 ] "
      "[起始页码       start CODE   /YM] = [ 1 ] "
      "[ 打表日期   年 YEAR  /Y] = [ 系统日期 Dynamic ] "
      "[            月 MONTH /M] = [ 系统日期 Dynamic ] "
      "[            日 DAY   /D] = [ 系统日期 Dynamic ] ");
}

// The generator's keys for the grid: the serial column, NAME with the width
// answer 8, AGE, not NOTE; then the title line and the key to go on.
std::string grid_keys(const std::string& title) {
  return "yy8\nyn" + title + "\ny";
}

std::string grid_screen(const std::string& sample) {
  return gb("\n开始由数据库 STAFF.DBF 产生样本表格 " + sample +
            "\n"
            "\n报表中要 序号(记录号) 栏否? (N--不要,  其它键--要) Y\n"
            "印<<NAME>>否? ( N--不要 )"
            "Y      C 型 LEN=12  请输入表中宽度: 默认=12 "
            "印<<AGE>>否? ( N--不要 )Y\n"
            "印<<NOTE>>否? ( N--不要 )N\n"
            "请输入报表的标题: "
            "\n由数据库 STAFF.DBF 产生的样本表格 " +
            sample +
            " 已形成, 宽度 = 24\n"
            "继续输出报表吗 ? (*/N)\n");
}

// The card generator's title line and keys: NAME, not AGE, NOTE; then the
// key to go on.
constexpr char kCardKeys[] = "Staff card\nynyy";

std::string card_screen() {
  return gb(
      "\n开始由数据库 STAFF.DBF 产生样本表格 REP.CRD\n"
      "请输入报表的标题: "
      "打印字段<<NAME>>否? ( N--不要  其他键--要 ) Y\n"
      "打印字段<<AGE>>否? ( N--不要  其他键--要 ) N\n"
      "打印字段<<NOTE>>否? ( N--不要  其他键--要 ) Y\n"
      "\n由数据库 STAFF.DBF 产生的样本表格 REP.CRD 已形成, 宽度 = 84\n"
      "继续输出报表吗 ? (*/N)\n");
}

class NewUserFlow : public ::testing::Test {
 protected:
  void SetUp() override { new_user::write_table_and_codes(dir_); }

  testing::ProcessResult tova(const std::string& input) {
    return run_tova_binary({"REP"}, input, dir_.path());
  }
  std::string file(const std::string& name) const {
    return read_file(dir_.file(name));
  }
  std::vector<std::string> files() const { return new_user::files_in(dir_); }
  void expect_file(const std::string& name, const std::string& expected) const {
    new_user::expect_file(dir_, name, expected);
  }

  // Every file but the report, with its bytes.
  std::map<std::string, std::string> inputs() const {
    std::map<std::string, std::string> bytes;
    for (const std::string& name : files()) {
      if (name != "STAFF.O") bytes[name] = file(name);
    }
    return bytes;
  }

  // The rerun of the same command with nothing to read.  It must not touch
  // the files the first run left, nor make new ones, beside the report.
  testing::ProcessResult rerun() {
    const std::vector<std::string> names = files();
    const auto before = inputs();
    auto result = tova("");
    EXPECT_EQ(result.exit_code, 0) << result.out;
    EXPECT_EQ(files(), names);
    EXPECT_EQ(inputs(), before);
    return result;
  }

  // The rerun asks nothing: it shows the echo and the banner alone, and
  // prints `report` again.
  void expect_rerun_prints_without_asking(const std::string& sample,
                                          const std::string& report) {
    const auto result = rerun();
    EXPECT_EQ(result.out, new_user::parameter_echo("REP", sample, 2) +
                              new_user::banner(sample));
    expect_file("STAFF.O", report);
  }

  ScratchDir dir_;
};

TEST_F(NewUserFlow, DialogAndGridIntoASampleFileThenTheReport) {
  const auto run =
      tova(dialog_answers("REP.SMP", "") + grid_keys("Staff List"));
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.out, dialog_screen(2) +
                         new_user::parameter_echo("REP", "REP.SMP", 2) +
                         grid_screen("REP.SMP") + new_user::banner("REP.SMP"));
  expect_file("REP",
              "staff.DBF\r\n/S=REP.SMP/O=staff.O/TP=2/Y=1995/M=7/D=5\r\n\x1A");
  expect_file("REP.SMP", new_user::grid("       Staff List       "));
  const std::string report = new_user::grid_report("       Staff List");
  expect_file("STAFF.O", report);
  EXPECT_EQ(files(), (std::vector<std::string>{"REP", "REP.SMP", "STAFF.DBF",
                                               "STAFF.O", "ZOLK40.DAT"}));
  expect_rerun_prints_without_asking("REP.SMP", report);
}

TEST_F(NewUserFlow, NoSampleFileNameAppendsTheGridToTheParameterFile) {
  // An empty title takes the default one.
  const auto run = tova(dialog_answers("", "") + grid_keys(""));
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(run.out, dialog_screen(2) +
                         new_user::parameter_echo("REP", "REP", 2) +
                         grid_screen("REP") + new_user::banner("REP"));
  // No 0x1A behind the option line: the grid follows it and ends the file.
  expect_file("REP", "staff.DBF\r\n/O=staff.O/TP=2/Y=1995/M=7/D=5\r\n" +
                         new_user::grid("  STAFF.DBF 数据库报表  "));
  const std::string report = new_user::grid_report("  STAFF.DBF 数据库报表");
  expect_file("STAFF.O", report);
  EXPECT_EQ(files(), (std::vector<std::string>{"REP", "STAFF.DBF", "STAFF.O",
                                               "ZOLK40.DAT"}));
  // The rerun loads the grid from behind the head of the parameter file.
  expect_rerun_prints_without_asking("REP", report);
}

// The multi-dimensional report is checked by its own tests; here it matters
// that the card leads to a finished output, the same on the rerun.
TEST_F(NewUserFlow, ReportTypeThreeLeadsToARecordCard) {
  const auto run = tova(dialog_answers("REP.CRD", "3") + kCardKeys);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  const std::string screen = dialog_screen(3) +
                             new_user::parameter_echo("REP", "REP.CRD", 3) +
                             card_screen() + new_user::banner("REP.CRD");
  EXPECT_EQ(run.out.substr(0, screen.size()), screen);
  expect_file("REP",
              "staff.DBF\r\n/S=REP.CRD/O=staff.O/TP=3/Y=1995/M=7/D=5\r\n\x1A");
  expect_file("REP.CRD", new_user::card());
  EXPECT_EQ(files(), (std::vector<std::string>{"REP", "REP.CRD", "STAFF.DBF",
                                               "STAFF.O", "ZOLK40.DAT"}));
  const std::string report = file("STAFF.O");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), '\x1A');

  // Whatever the engine prints, the rerun asks nothing before it and prints
  // the same.
  const std::string rerun_screen =
      new_user::parameter_echo("REP", "REP.CRD", 3) +
      new_user::banner("REP.CRD");
  EXPECT_EQ(rerun().out.substr(0, rerun_screen.size()), rerun_screen);
  EXPECT_EQ(file("STAFF.O"), report);
}

TEST(NewUserWithoutParameterFile,
     EnterAtTheDatabaseQuestionEndsAndLeavesNoFile) {
  // Enter, and the end of input, answer alike.
  for (const std::string input : {"\n", ""}) {
    SCOPED_TRACE(input.size());
    ScratchDir dir;
    new_user::write_table_and_codes(dir);
    const auto run = run_tova_binary({}, input, dir.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, gb("下面送入的参数将存放在参数表文件 TOVA 中\n"
                          "[数据库文件名   dBASE file name ] = [ .DBF ] "));
    EXPECT_EQ(new_user::files_in(dir),
              (std::vector<std::string>{"STAFF.DBF", "ZOLK40.DAT"}));
  }
}

}  // namespace
}  // namespace tova
