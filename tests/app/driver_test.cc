#include "app/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/run_end.h"
#include "support/dbf_writer.h"
#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::file_names_in;
using testing::gb;
using testing::read_file;
using testing::run_tova_binary;
using testing::ScratchDir;
using testing::TestRun;
using testing::write_file;

TEST(CommandLine, NamesTheParameterFileAndSwitchesThePrinterOn) {
  const struct {
    std::vector<std::string> args;
    std::string param_name;
    bool printer;
  } cases[] = {
      {{}, "TOVA", false},
      {{"rep"}, "REP", false},
      {{"rep/p"}, "REP", true},
      {{"rep/p", "ignored"}, "REP", true},
      {{"REP", "/p"}, "REP", true},
      {{"REP", "X/PY"}, "REP", true},
      {{"REP", "P"}, "REP", false},
      {{"REP", "other", "/P"}, "REP", false},
      {{"/P"}, "", true},
      {{"sub/rep/P"}, "SUB/REP", true},
      // A "/P" that begins a folder or a file is part of the name.
      {{"a.par/PX"}, "A.PAR/PX", false},
      {{"reports/PAY.PAR"}, "REPORTS/PAY.PAR", false},
      {{"/srv/prices/x.par"}, "/SRV/PRICES/X.PAR", false},
      {{"/srv/prices/x.par", "/p"}, "/SRV/PRICES/X.PAR", true},
      {{std::string(300, 'n')}, std::string(300, 'N'), false},
  };
  for (const auto& c : cases) {
    TestRun t;
    take_command_line(t.run.settings, c.args);
    EXPECT_EQ(t.run.settings.param_name, c.param_name);
    EXPECT_EQ(t.run.settings.printer_mode, c.printer);
  }
}

// The empty directory holds no ZOLK40.DAT and the run has no system copy, so
// a run that took "/h" for a parameter file would end before it opened any
// file, and never make one at "/h".
TEST(HelpRequest, PrintsUsageOrVersionWithoutReadingAnyFile) {
  for (const char* arg :
       {"--help", "-h", "/?", "/h", "/H", "/help", "/Help", "--version"}) {
    ScratchDir empty;  // no ZOLK40.DAT, no parameter file
    TestRun t;
    EXPECT_EQ(run_tova(t.run, {arg, "/P"}), 0) << arg;
    const bool version = std::string(arg) == "--version";
    EXPECT_EQ(t.console.text.rfind(version ? "tova " : "Usage: tova", 0), 0u)
        << t.console.text;
    EXPECT_FALSE(testing::file_exists(empty.file("TOVA")));
  }
}

// A first argument that looks like an option is no parameter file: the
// usage on standard error, exit code 2, no dialog and no file made.  Later
// arguments are looked at for /P alone, as before.
TEST(CommandLine, RefusesAnUnknownOptionWithTheUsage) {
  ScratchDir dir;
  for (const char* option : {"-V", "--verbose", "-", "-p"}) {
    const auto result = run_tova_binary({option}, "staff\n", dir.path());
    EXPECT_EQ(result.exit_code, 2) << option;
    EXPECT_EQ(result.out, "") << option;
    EXPECT_EQ(
        result.err.rfind(
            std::string("tova: unknown option ") + option + "\nUsage: tova", 0),
        0u)
        << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << option;
  }
}

// The smallest usable sample table: one row pattern, one column.
constexpr char kSample[] = "|*1    |&field\r\n";

// A scratch directory holding a printer configuration file and a small table.
class DriverRunTest : public ::testing::Test {
 protected:
  DriverRunTest() {
    testing::write_plain_printer_codes(dir_.file("ZOLK40.DAT"));
    testing::write_dbf(dir_.file("STAFF.DBF"), {{"NAME", 'C', 8}},
                       {{"WANG"}, {"LI"}});
  }
  testing::ProcessResult tova(const std::vector<std::string>& args,
                              const std::string& input = "") {
    return run_tova_binary(args, input, dir_.path());
  }

  ScratchDir dir_;
};

TEST_F(DriverRunTest, EchoesTheParameterFileAndTheBannerAndEndsTheOutput) {
  write_file(dir_.file("REP.PAR"),
             "staff\r\n/S=REP.SMP/O=out.txt/LM=3/Y=1995/M=7/D=5\r\n");
  write_file(dir_.file("REP.SMP"), kSample);
  const auto result = tova({"rep.par"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(
      result.out,
      gb("--参数表文件 REP.PAR 内容如下:--\n"
         "[数据库文件名   dBASE file name ] = STAFF\n"
         "[样本表格文件名 SAMPLE file   /S] = REP.SMP\n"
         "[输出文件文件名 OUTPUT file   /O] = OUT.TXT\n"
         "[输出报表的类型 REPORT TYPE  /TP] = 两维报表\n"
         "[打印的起始记录 START record  /B] = 1\n"
         "[打印的终止记录 END record    /E] = [end]\n"
         "[每页打印行数   PAGE lenth   /PL] = 58\n"
         "[压缩打印否? 0=压缩 1=不压缩 /TT] = 0\n"
         "[左边空白列数   LEFT margin  /LM] = 3\n"
         "[页间空白行数   MARGIN lines /PM] = 页间暂停\n"
         "[起始页码       start CODE   /YM] = 1\n"
         "[打表日期       print DATE/Y/M/D] = 1995年 7月 5日\n" +
         std::string(68, '-') +
         "\n"
         "ＺＯＬＫ的辅助程序 TOVA.EXE( Ver 4.0 )正在运行中, 执行着根\n"
         "据样本表格 REP.SMP 和数据库 STAFF.DBF 输出报表 OUT.TXT 的任务。\n"
         "若对输出的报表不满意, 可在 ZOLK 中修改样本表格 REP.SMP, "
         "然后执行TOVA。\n"
         "--------------本程序的使用方法请看《ＺＯＬＫ使用说明》--------------"
         "\n"
         "     下 次 再 会          Thank you for using TOVA.\n"));
  const std::string output = read_file(dir_.file("OUT.TXT"));
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.back(), '\x1A');
}

// libfaketime's start-up and that of clang's AddressSanitizer wait for each
// other for ever; the other builds run this test.
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVA_FAKETIME_HANGS 1
#endif
#endif

TEST_F(DriverRunTest, TakesTheSystemDateWhenTheFileGivesNone) {
#ifdef TOVA_FAKETIME_HANGS
  GTEST_SKIP() << "libfaketime cannot start under clang's AddressSanitizer";
#endif
  write_file(dir_.file("TOVA"), "staff\n/S=REP.SMP/O=OUT.TXT\n");
  write_file(dir_.file("REP.SMP"), kSample);
  const auto result = testing::run_process(
      {"faketime", "1999-12-31 12:00:00", TOVA_BINARY}, "", dir_.path(),
      {{"ASAN_OPTIONS", "verify_asan_link_order=0"}});
  ASSERT_EQ(result.exit_code, 0) << result.out;
  EXPECT_NE(result.out.find(gb("print DATE/Y/M/D] = 1999年12月31日\n")),
            std::string::npos);
}

TEST_F(DriverRunTest, ExistingOutputIsOverwrittenAndNamesFoundInAnyCase) {
  // Records 9 to 1: a report without rows, so just the final byte.
  write_file(dir_.file("rep.par"), "staff\n/S=rep.smp/O=out.txt/B=9/E=1\n");
  write_file(dir_.file("rep.smp"), kSample);
  write_file(dir_.file("out.txt"),
             "old report that is longer than the new one");
  const auto result = tova({"REP.PAR"});
  ASSERT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(read_file(dir_.file("out.txt")), "\x1A");
  EXPECT_FALSE(testing::file_exists(dir_.file("OUT.TXT")));
}

TEST_F(DriverRunTest, DosSeparatorsReachFilesInDirectories) {
  mkdir(dir_.file("sub").c_str(), 0755);
  write_file(dir_.file("sub/rep.par"),
             "staff\n/S=SUB\\REP.SMP/O=SUB\\OUT/B=9/E=1\n");
  write_file(dir_.file("sub/rep.smp"), kSample);
  const auto result = tova({"SUB\\REP.PAR"});
  ASSERT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(read_file(dir_.file("sub/OUT")), "\x1A");
}

// The dialog takes a '/' in a typed file name as the separator '\\' (a '/'
// in the parameter file would start the next option), so the run reaches the
// files in the folder.
TEST_F(DriverRunTest, SlashesTypedInFileNamesSeparateFolders) {
  mkdir(dir_.file("sub").c_str(), 0755);
  write_file(dir_.file("sub/staff.dbf"), read_file(dir_.file("STAFF.DBF")));
  write_file(dir_.file("sub/rep.smp"), kSample);
  // Table, sample and output; Enter for the rest, the date typed.
  const std::string answers = "sub/staff\nsub/rep.smp\nsub/out.txt\n" +
                              std::string(8, '\n') + "1995\n7\n5\n";
  const auto result = tova({"REP"}, answers);
  ASSERT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(read_file(dir_.file("REP")).substr(0, 48),
            "sub\\staff.DBF\r\n/S=sub\\rep.smp/O=sub\\out.txt/TP=2");
  // The reader takes the names in capitals; the folder is found in any case.
  EXPECT_NE(read_file(dir_.file("sub/OUT.TXT")).find("WANG"),
            std::string::npos);
}

// Every refusal of the driver: its message, its exit code, and files left as
// they were.
TEST_F(DriverRunTest, RefusesBadNamesWithTheirMessageAndCode) {
  const std::string param = "staff\n/S=REP.SMP/O=OUT.TXT\n";
  mkdir(dir_.file("ADIR").c_str(), 0755);
  const struct {
    std::vector<std::string> args;
    std::string param_file;  // the content of REP.PAR
    int code;
    const char* message;
  } cases[] = {
      {{"/P"}, param, 5, "参数表文件名错\n"},
      {{std::string(256, 'x')}, param, 5, "参数表文件名错\n"},
      {{"ADIR"}, param, 5, "参数表文件名错\n"},
      {{"REP.PAR"}, "staff\n", 6, "样本表格文件名错\n"},
      {{"REP.PAR"}, "staff\n/S=ADIR/O=OUT.TXT\n", 6, "样本表格文件名错\n"},
      {{"REP.PAR"}, "staff\n/S=REP.SMP/O=REP.PAR\n", 9, "输出文件名错\n"},
      {{"REP.PAR"}, "staff\n/S=REP.SMP/O=rep.smp\n", 9, "输出文件名错\n"},
      {{"REP.PAR"}, "staff\n/S=REP.SMP/O=STAFF.DBF\n", 9, "输出文件名错\n"},
      {{"REP.PAR"}, "staff\n/S=REP.SMP/O=ADIR\n", 9, "输出文件名错\n"},
      {{"REP.PAR"}, "staff\n/S=REP.SMP/O=NODIR\\OUT\n", 9, "输出文件名错\n"},
  };
  for (const auto& c : cases) {
    write_file(dir_.file("REP.PAR"), c.param_file);
    write_file(dir_.file("REP.SMP"), "");
    const std::string table = read_file(dir_.file("STAFF.DBF"));
    const auto result = tova(c.args);
    EXPECT_EQ(result.exit_code, c.code) << c.param_file;
    const std::string message = gb(c.message);
    ASSERT_GE(result.out.size(), message.size());
    EXPECT_EQ(result.out.substr(result.out.size() - message.size()), message)
        << c.param_file;
    EXPECT_EQ(read_file(dir_.file("REP.PAR")), c.param_file);
    EXPECT_EQ(read_file(dir_.file("REP.SMP")), "");
    EXPECT_EQ(read_file(dir_.file("STAFF.DBF")), table);
  }
}

// In a UTF-8 locale the GB2312 names of the parameter file (and the command
// line's UTF-8 name) are the UTF-8 names on disk; a table an older run left
// under its raw GB2312 name is still found.  In the C locale names are bytes.
// Contents stay GB2312 either way.
TEST_F(DriverRunTest, NamesAreSpeltInTheLocalesCharacterSet) {
  const std::string table = read_file(dir_.file("STAFF.DBF"));
  const struct {
    const char* locale;
    const char* table_on_disk;  // UTF-8, or "gb:" and the name in GB2312
    const char* report_on_disk;
    bool report_there_before;  // then it is overwritten, not made anew
  } cases[] = {
      {"C.UTF-8", "员工.DBF", "客户报表.TXT", false},
      {"C.UTF-8", "gb:员工.DBF", "客户报表.TXT", false},
      {"C.UTF-8", "员工.DBF", "gb:客户报表.TXT", true},
      {"C", "gb:员工.DBF", "gb:客户报表.TXT", false},
  };
  const auto on_disk = [](const std::string& name) {
    return name.rfind("gb:", 0) == 0 ? gb(name.substr(3)) : name;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.table_on_disk);
    ScratchDir dir;
    testing::write_plain_printer_codes(dir.file("ZOLK40.DAT"));
    write_file(dir.file(on_disk(c.table_on_disk)), table);
    write_file(dir.file(on_disk("gb:报表.PAR")),
               gb("员工\n/S=报表.SMP/O=客户报表.TXT\n"));
    write_file(dir.file(on_disk("gb:报表.SMP")), kSample);
    if (c.report_there_before) {
      write_file(dir.file(on_disk(c.report_on_disk)), "an older report");
    }
    // The command line names the parameter file as the terminal spells it.
    const std::string arg =
        std::string(c.locale) == "C" ? gb("报表.PAR") : "报表.PAR";
    if (std::string(c.locale) != "C") {
      std::filesystem::rename(dir.file(gb("报表.PAR")), dir.file("报表.PAR"));
      std::filesystem::rename(dir.file(gb("报表.SMP")), dir.file("报表.SMP"));
    }
    const auto result =
        run_tova_binary({arg}, "", dir.path(), {{"LC_ALL", c.locale}});
    ASSERT_EQ(result.exit_code, 0) << result.out;
    const std::string report = read_file(dir.file(on_disk(c.report_on_disk)));
    EXPECT_NE(report.find("WANG"), std::string::npos);
    EXPECT_EQ(file_names_in(dir.path()).size(), 5u) << "nothing else is made";
  }
}

// A new parameter file named on a UTF-8 command line gets that name, not the
// name its bytes would spell read as GB2312, and holds GB2312 text.
TEST_F(DriverRunTest, ANewParameterFileKeepsTheTypedUtf8Name) {
  // Every answer the default: the table 新报表.DBF, which does not exist.
  const auto result =
      run_tova_binary({"新报表"}, "", dir_.path(), {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(result.exit_code, 7) << result.out;
  ASSERT_TRUE(testing::file_exists(dir_.file("新报表")));
  EXPECT_EQ(read_file(dir_.file("新报表")).rfind(gb("新报表.DBF\r\n"), 0), 0u);
}

TEST_F(DriverRunTest, SettingsThatCannotPrintLeaveAnEarlierReportAlone) {
  const struct {
    const char* options;
    const char* message;
  } cases[] = {
      {"/TP=3/ST=0", "记录跳转步长 /ST 不能为 0\n"},
      {"/TP=2/PL=0", "每页打印行数 /PL 太少, 至少需要 2 行\n"},
  };
  for (const auto& c : cases) {
    write_file(dir_.file("TOVA"),
               std::string("staff\n/S=REP.SMP/O=OUT.TXT") + c.options + "\n");
    write_file(dir_.file("REP.SMP"), kSample);
    write_file(dir_.file("OUT.TXT"), "the report of yesterday");
    const auto result = tova({});
    EXPECT_EQ(result.exit_code, 21) << c.options;
    const std::string message = gb(c.message);
    EXPECT_EQ(result.out.substr(result.out.size() - message.size()), message);
    EXPECT_EQ(read_file(dir_.file("OUT.TXT")), "the report of yesterday");
  }
}

TEST_F(DriverRunTest, AdjustsMarginAndOutputNameBeforePrinting) {
  const struct {
    const char* option_line;
    uint16_t margin;
  } cases[] = {{"/LM=0", 0}, {"/LM=1", 0}, {"/LM=5", 4}};
  for (const auto& c : cases) {
    write_file(dir_.file("TOVA"),
               std::string("staff\n/S=REP.SMP/O=OUT") + c.option_line + "\n");
    write_file(dir_.file("REP.SMP"), kSample);
    TestRun t;
    EXPECT_EQ(run_tova(t.run, {}), 0) << t.console.text;
    EXPECT_EQ(t.run.settings.left_margin, c.margin) << c.option_line;
  }
}

}  // namespace
}  // namespace tova
