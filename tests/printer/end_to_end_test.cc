// Printer runs of the built program through the stand-in spooler, and the
// missing configuration file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "printer/printer_support.h"
#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/process.h"
#include "text/shell_word.h"

namespace tova::testing {
namespace {

// A table of one character field and one record.
void write_table(const std::string& path) {
  // The field is eight characters wide and the value five, so the record carries trailing blanks
  // into the report.
  write_dbf(path, {{"NAME", 'C', 8}}, {{"ZHANG"}});
}

class PrinterRunTest : public ::testing::Test {
 protected:
  PrinterRunTest() {
    // A code file in the current directory is taken first, so these runs do not depend on an
    // installed system copy.
    write_file(scratch.file("ZOLK40.DAT"), read_file(TOVA_DEFAULT_CODES_FILE));
    write_table(scratch.file("sales.dbf"));
    // The form uses ^B, which has a code in the default table, so the tests can see whether
    // escapes were expanded.
    write_file(scratch.file("SALES.TXT"), "^BName:^C *1\r\n\x1A");
    mkdir(scratch.file("spool").c_str(), 0755);
  }

  void write_parameters(std::string_view options) {
    // The program reads the database name from the first line and the options from the second;
    // 0x1A is the DOS end-of-file mark.
    write_file(scratch.file("TOVA"),
               "SALES.DBF\r\n" + std::string(options) + "\r\n\x1A");
  }

  ProcessResult run(const std::vector<std::string>& args,
                    const std::map<std::string, std::string>& env = {}) {
    auto all = fake_lp_environment(scratch.file("spool"));
    for (const auto& [name, value] : env) all[name] = value;
    return run_tova_binary(args, "", scratch.path(), all);
  }

  std::vector<std::string> jobs() const {
    return fake_lp_jobs(scratch.file("spool"));
  }

  ScratchDir scratch;
};

TEST_F(PrinterRunTest, PrintsThroughTheSpooler) {
  write_parameters("/S=SALES.TXT/O=PRN/TP=3/PM=0");
  const auto result = run({});
  EXPECT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_NE(result.out.find(gb("\n打印过程中可用 S 键暂停.....\n\n")),
            std::string::npos)
      << utf8(result.out);
  const auto printed = jobs();
  // The whole report has to arrive as a single job.
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].back(), '\x1A');
  EXPECT_EQ(printed[0].find("^B"), std::string::npos);
  // "-o raw" makes the spooler pass the bytes on unfiltered, which the expanded printer codes
  // depend on.
  EXPECT_EQ(read_file(scratch.file("spool/args")), "-s -o raw\n");
}

TEST_F(PrinterRunTest, ThePrinterSwitchSendsTheReportToTheSpooler) {
  write_parameters("/S=SALES.TXT/O=REPORT.TXT/TP=3/PM=0");
  const auto result = run({"tova", "/p"});
  EXPECT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(jobs().size(), 1u);
  // The switch wins over /O= from the parameter file, and the named file must not even be created
  // empty.
  EXPECT_FALSE(file_exists(scratch.file("REPORT.TXT")));
}

// The run ended with `code` and `message` as its last console line.
void expect_end(const ProcessResult& result, int code,
                std::string_view message) {
  EXPECT_EQ(result.exit_code, code);
  const std::string line = gb(message) + "\n";
  // The size is checked first, because the subtraction would wrap around for output shorter than
  // the message.
  EXPECT_TRUE(result.out.size() >= line.size() &&
              result.out.compare(result.out.size() - line.size(), line.size(),
                                 line) == 0)
      << utf8(result.out);
}

TEST_F(PrinterRunTest, NoSpoolerMeansTheOutputCannotBeOpened) {
  write_parameters("/S=SALES.TXT/O=LPT1/TP=3/PM=0");
  mkdir(scratch.file("empty").c_str(), 0755);
  // With an empty directory as the whole PATH no spooler program can be found, so opening the
  // output already fails.
  expect_end(run({}, {{"PATH", scratch.file("empty")}}), 9, "输出文件名错");
}

TEST_F(PrinterRunTest, AFailingSpoolerIsAFailedWrite) {
  write_parameters("/S=SALES.TXT/O=prn.lst/TP=3/PM=0");
  // The spooler starts normally here and reports failure through its exit status, so the message
  // is about writing, though the code is 9 as before. "prn.lst" counts as the printer despite its
  // extension.
  expect_end(run({}, {{"FAKE_LP_EXIT", "1"}}), 9, "输出文件写入失败");
}

// A ZOLK40.DAT that holds no whole table is used all the same, its missing
// bytes taken as zero, and standard error says so.
TEST_F(PrinterRunTest, WarnsAboutACodeFileShorterThanItsTable) {
  write_parameters("/S=SALES.TXT/O=REPORT.TXT/TP=3/PM=0");
  const std::string codes = read_file(TOVA_DEFAULT_CODES_FILE);
  const struct {
    std::string file;
    std::string says;
  } cases[] = {
      {"", "it is 0 bytes long, too short for the record at offset 80"},
      {codes.substr(0, 300),
       "its printer code table of 200 bytes at offset 200 runs past the end "
       "of the file, which is 300 bytes long"},
      {codes, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    write_file(scratch.file("ZOLK40.DAT"), c.file);
    const auto result = run({});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    if (c.says.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find("tova: warning: ZOLK40.DAT: " + c.says),
                std::string::npos)
          << result.err;
      EXPECT_NE(result.err.find("^A to ^Z print as they stand"),
                std::string::npos);
    }
  }
  // With no codes the escapes reach the report as they stand.
  write_file(scratch.file("ZOLK40.DAT"), "");
  ASSERT_EQ(run({}).exit_code, 0);
  EXPECT_EQ(read_file(scratch.file("REPORT.TXT")).substr(0, 7), "^BName:");
}

// Standard error names both places looked in and the ways to get the file:
// the copy the build made beside the program when there is one (build/tova
// keeps build/ZOLK40.DAT), with the command that copies it here.  A copy
// of the program in a folder of its own has none beside it.
TEST(MissingCodesTest, EndsTheRunBeforeAnythingElse) {
  if (file_exists(TOVA_TEST_SYSTEM_CODES)) {
    GTEST_SKIP() << TOVA_TEST_SYSTEM_CODES
                 << " exists; this test needs it gone";
  }
  const struct {
    const char* name;
    bool moved;  // the program run from a folder of its own
    std::vector<std::string> said;
  } cases[] = {
      {"the built program",
       false,
       {"current directory", TOVA_TEST_SYSTEM_CODES,
        "the build made one beside this program: copy it here with: cp " +
            shell_word(TOVA_DEFAULT_CODES_FILE) + " .",
        "cmake --install", "tova-codes build"}},
      {"a copy elsewhere",
       true,
       {"current directory", TOVA_TEST_SYSTEM_CODES,
        "install the system copy (cmake --install, or the package)",
        "tova-codes build"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    std::vector<std::string> command = tova_command({});
    if (c.moved) {
      ASSERT_EQ(mkdir(scratch.file("bin").c_str(), 0755), 0);
      std::filesystem::copy_file(TOVA_BINARY, scratch.file("bin/tova"));
      chmod(scratch.file("bin/tova").c_str(), 0755);
      std::replace(command.begin(), command.end(), std::string(TOVA_BINARY),
                   scratch.file("bin/tova"));
    }
    // No parameter file either: the dialog would ask for it.
    const auto result = run_process(command, "SALES\n", scratch.path());
    EXPECT_EQ(result.exit_code, 7);
    EXPECT_EQ(result.out, gb("ZOLK40.DAT 不存在!\n"));
    EXPECT_FALSE(file_exists(scratch.file("TOVA")));
    size_t at = 0;
    for (const std::string& part : c.said) {
      const size_t found = result.err.find(part, at);
      ASSERT_NE(found, std::string::npos)
          << part << " missing in: " << result.err;
      at = found + part.size();
    }
    if (!c.moved) continue;
    EXPECT_EQ(result.err.find("cp "), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace tova::testing
