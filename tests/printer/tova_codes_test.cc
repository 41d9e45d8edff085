// The tova-codes command: build and show, their failures, and the
// ZOLK40.DAT that the build makes from the shipped table.

#include <gtest/gtest.h>

#include "support/files.h"

namespace tova::testing {
namespace {

// Runs tova-codes with its standard error joined to its standard output.
ProcessResult tova_codes(const std::vector<std::string>& args,
                         const std::string& dir) {
  // The shell takes the program's path as $0 and the rest as "$@", so arguments with spaces or
  // none at all arrive unchanged. With exec the program replaces the shell, and the exit code is
  // its own.
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1",
                                   TOVA_CODES_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv, "", dir);
}

TEST(TovaCodesTest, BuildsAFileThatShowsTheSameCodes) {
  ScratchDir scratch;
  write_file(scratch.file("table.txt"),
             "# my printer\nB ESC \"E\"   # bold\nL args=1x3 ESC \"3\"\n");
  const auto built =
      tova_codes({"build", "table.txt", "ZOLK40.DAT"}, scratch.path());
  EXPECT_EQ(built.exit_code, 0) << built.out;
  EXPECT_EQ(built.out, "");
  const std::string file = read_file(scratch.file("ZOLK40.DAT"));
  EXPECT_EQ(file.size(), 400u);

  const auto shown = tova_codes({"show", "ZOLK40.DAT"}, scratch.path());
  EXPECT_EQ(shown.exit_code, 0);
  // The comments of the table are gone and the spacing is normalized. The leading LF in the
  // searched text means the codes must start on a line of their own, after whatever show prints
  // first.
  EXPECT_NE(shown.out.find("\nB ESC \"E\"\nL args=1x3 ESC \"3\"\n"),
            std::string::npos)
      << shown.out;

  // What show prints must itself be a table that build accepts, and it must give the same file
  // byte for byte.
  write_file(scratch.file("shown.txt"), shown.out);
  EXPECT_EQ(
      tova_codes({"build", "shown.txt", "again.dat"}, scratch.path()).exit_code,
      0);
  EXPECT_EQ(read_file(scratch.file("again.dat")), file);
}

TEST(TovaCodesTest, ABadTableNamesItsLineAndWritesNothing) {
  ScratchDir scratch;
  write_file(scratch.file("table.txt"), "B ESC\nC 1B\n");
  const auto built =
      tova_codes({"build", "table.txt", "ZOLK40.DAT"}, scratch.path());
  EXPECT_EQ(built.exit_code, 1);
  // A search from the end limited to position 0 finds the text only at the very start of the
  // output. The first table line is good, so the number 2 shows that lines are counted from 1, and
  // no file may be left for the part already read.
  EXPECT_EQ(built.out.rfind("table.txt:2: unknown code byte '1B'", 0), 0u)
      << built.out;
  EXPECT_FALSE(file_exists(scratch.file("ZOLK40.DAT")));
}

TEST(TovaCodesTest, ReportsFilesItCannotUse) {
  ScratchDir scratch;
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string says;
  };
  write_file(scratch.file("table.txt"), "B ESC\n");
  // Exit code 1 stands for a file that cannot be used, 2 for a wrong command line, and 0 for help
  // and version. The table in the third case is good, so only the missing directory can make it
  // fail.
  const Case cases[] = {
      {{"show", "missing.dat"}, 1, "cannot open missing.dat"},
      {{"build", "missing.txt", "out.dat"}, 1, "cannot read missing.txt"},
      {{"build", "table.txt", "no/such/dir/out.dat"}, 1, "cannot write"},
      {{}, 2, "usage:"},
      {{"show"}, 2, "usage:"},
      {{"build", "table.txt"}, 2, "usage:"},
      {{"print", "x"}, 2, "usage:"},
      {{"--help"}, 0, "usage:"},
      {{"-h"}, 0, "usage:"},
      {{"--version"}, 0, "tova-codes 4."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    const auto result = tova_codes(c.args, scratch.path());
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
  }
}

TEST(TovaCodesTest, TheBuildMakesZolk40FromTheShippedTable) {
  ScratchDir scratch;
  const std::string table =
      std::string(TOVA_SOURCE_DIR) + "/data/escp-codes.txt";
  // Without a successful build there is nothing to compare, so the test stops here on failure.
  ASSERT_EQ(tova_codes({"build", table, "made.dat"}, scratch.path()).exit_code,
            0);
  // The installed default must match a fresh build of the shipped table exactly, so a change to
  // either one alone fails here.
  EXPECT_EQ(read_file(TOVA_DEFAULT_CODES_FILE),
            read_file(scratch.file("made.dat")));
  const auto shown =
      tova_codes({"show", TOVA_DEFAULT_CODES_FILE}, scratch.path());
  EXPECT_NE(shown.out.find("\nB ESC \"E\"\n"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace tova::testing
