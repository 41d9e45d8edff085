// The console on a UTF-8 terminal, through a pseudo-terminal: GB2312 texts
// shown as UTF-8 with the columns of paper, typed Chinese taken as GB2312,
// and files left as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/hex.h"
#include "support/locale.h"
#include "support/process.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::gb;
using testing::hex_of;
using testing::PtyProcess;

class ConsoleTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
  }

  PtyProcess& start(std::vector<std::string> argv, const char* locale) {
    PtyProcess::Options options;
    options.argv = std::move(argv);
    options.dir = dir_.path();
    options.env = {{"LC_ALL", locale}};
    process_.emplace(options);
    return *process_;
  }
  PtyProcess& probe(std::vector<std::string> steps,
                    const char* locale = "C.UTF-8") {
    steps.insert(steps.begin(), TOVA_KEY_PROBE);
    return start(std::move(steps), locale);
  }

  void expect_shown(std::string_view text) {
    EXPECT_TRUE(testing::shows(*process_, text));
  }

  testing::ScratchDir dir_;
  std::optional<PtyProcess> process_;
};

TEST_F(ConsoleTerminal, ShowsGbTextAsUtf8ColumnsAsOnPaper) {
  probe({"say=" + hex_of(gb("┌─┬─┐\n│中│文│\n")), "say=D6", "say=D0"});
  expect_shown("┌───┬───┐ \r\n│ 中│ 文│ \r\n中done\r\n");
  EXPECT_EQ(process_->wait_exit(), 0);
}

TEST_F(ConsoleTerminal, PassesBytesUnchangedOutsideUtf8) {
  probe({"say=" + hex_of(gb("┌中\n")), "key", "key"}, "C");
  expect_shown(gb("┌中") + "\r\n");
  ASSERT_TRUE(process_->wait_for_settings(testing::is_raw_mode));
  process_->type(gb("中"));  // two bytes, two keys
  expect_shown("key=214\r\nkey=208\r\n");
  EXPECT_EQ(process_->wait_exit(), 0);
}

TEST_F(ConsoleTerminal, TakesTypedChineseAnswersAsGb2312) {
  probe({"line", "line"});
  process_->type("中文 abc\r");
  expect_shown("line=" + hex_of(gb("中文 abc")) + "\r\n");
  process_->type("€┌\r");
  expect_shown("line=3F" + hex_of(gb("┌")) + "\r\n");
  EXPECT_EQ(process_->wait_exit(), 0);
}

TEST_F(ConsoleTerminal, TakesATypedCharacterAsOneKey) {
  probe({"key", "key", "key"});
  for (const char* typed : {"中", "😀", "q"}) {
    ASSERT_TRUE(process_->wait_for_settings(testing::is_raw_mode));
    process_->type(typed);
  }
  expect_shown("key=214\r\nkey=63\r\nkey=81\r\ndone\r\n");
  EXPECT_EQ(process_->wait_exit(), 0);
}

// The program itself: the parameter echo and the banner on a UTF-8 terminal,
// the report file in GB2312 all the same.
TEST_F(ConsoleTerminal, ShowsTheProgramsEchoAndBannerAsUtf8) {
  testing::write_plain_printer_codes(dir_.file("ZOLK40.DAT"));
  testing::write_dbf(dir_.file("STAFF.DBF"), {{"NAME", 'C', 8}},
                     {{gb("张三")}, {gb("李四")}});
  testing::write_file(
      dir_.file("STAFF.SMP"),
      gb("职工名单&TITLE\r\n姓名  &HEAD\r\n*1      &FIELD\r\n"));
  testing::write_file(dir_.file("TOVA"),
                      gb("STAFF\r\n/S=STAFF.SMP/O=名单.TXT/PM=0\r\n"));
  start(testing::tova_command({}), "C.UTF-8");
  expect_shown("[数据库文件名   dBASE file name ] = STAFF\r\n");
  expect_shown("[输出文件文件名 OUTPUT file   /O] = 名单.TXT\r\n");
  expect_shown("ＺＯＬＫ的辅助程序 TOVA.EXE( Ver 4.0 )正在运行中");
  expect_shown(
      "据样本表格 STAFF.SMP 和数据库 STAFF.DBF 输出报表 名单.TXT 的任务。");
  EXPECT_EQ(process_->wait_exit(), 0) << process_->output();
  // The output file's name is spelt in UTF-8 on disk; its bytes stay the
  // GB2312 the program holds.
  const std::string report = testing::read_file(dir_.file("名单.TXT"));
  EXPECT_NE(report.find(gb("职工名单\r\n姓名\r\n张三")), std::string::npos)
      << report;
  EXPECT_EQ(report.find("张三"), std::string::npos);
  EXPECT_EQ(report.back(), '\x1A');
}

// A dialog answered in Chinese: the answers land in the parameter file in
// GB2312; the new report gets the UTF-8 name, and the sample table that an
// older run left under its GB2312 name is found.
TEST_F(ConsoleTerminal, TakesADialogAnsweredInChineseIntoTheFilesAsGb2312) {
  testing::write_plain_printer_codes(dir_.file("ZOLK40.DAT"));
  testing::write_dbf(dir_.file("STAFF.DBF"), {{"NAME", 'C', 8}},
                     {{gb("张三")}});
  testing::write_file(dir_.file(gb("职工.SMP")),
                      gb("姓名  &HEAD\r\n*1      &FIELD\r\n"));
  start(testing::tova_command({}), "C.UTF-8");
  expect_shown("下面送入的参数将存放在参数表文件 TOVA 中\r\n");
  // The database, the sample table, the output; defaults for the rest.
  process_->type("staff\r职工.smp\r名单.txt\r" + std::string(11, '\r'));
  expect_shown("[样本表格文件名 SAMPLE file   /S] = 职工.SMP\r\n");
  expect_shown("[输出文件文件名 OUTPUT file   /O] = 名单.TXT\r\n");
  EXPECT_EQ(process_->wait_exit(), 0) << process_->output();
  const std::string parameters = testing::read_file(dir_.file("TOVA"));
  EXPECT_EQ(parameters.rfind(gb("staff.DBF\r\n/S=职工.smp/O=名单.txt/TP=2"), 0),
            0u)
      << testing::utf8(parameters);
  const std::string report = testing::read_file(dir_.file("名单.TXT"));
  EXPECT_NE(report.find(gb("姓名\r\n张三\r\n")), std::string::npos)
      << testing::utf8(report);
}

}  // namespace
}  // namespace tova
