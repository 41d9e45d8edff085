// The tova-codes command: build and show, their failures, and the
// ZOLK40.DAT that the build makes from the shipped table.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "printer/code_file.h"
#include "printer/printer_support.h"
#include "support/dbf_writer.h"
#include "support/files.h"

namespace tova::testing {
namespace {

// Runs tova-codes with its standard error joined to its standard output.
ProcessResult tova_codes(const std::vector<std::string>& args,
                         const std::string& dir) {
  // The shell takes the binary as $0 and the arguments as "$@", so names with blanks or quotes
  // arrive unchanged. Through exec the command replaces the shell, and the exit code is its own.
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1",
                                   TOVA_CODES_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv, "", dir);
}

// Goes from text to code file to text and back to a code file. The output of show must itself be a
// table that build accepts.
TEST(TovaCodesTest, BuildsAFileThatShowsTheSameCodes) {
  ScratchDir scratch;
  write_file(scratch.file("table.txt"),
             "# my printer\nB ESC \"E\"   # bold\nL args=1x3 ESC \"3\"\n");
  const auto built =
      tova_codes({"build", "table.txt", "ZOLK40.DAT"}, scratch.path());
  EXPECT_EQ(built.exit_code, 0) << built.out;
  EXPECT_EQ(built.out, "");
  const std::string file = read_file(scratch.file("ZOLK40.DAT"));
  // The code table takes 200 bytes from offset 200 on, which makes 400.
  EXPECT_EQ(file.size(), 400u);

  const auto shown = tova_codes({"show", "ZOLK40.DAT"}, scratch.path());
  EXPECT_EQ(shown.exit_code, 0);
  // The leading LF ties the match to the start of a line. The remarks of the source table are gone
  // from the codes shown.
  EXPECT_NE(shown.out.find("\nB ESC \"E\"\nL args=1x3 ESC \"3\"\n"),
            std::string::npos)
      << shown.out;

  // The whole output goes back in, with whatever show puts before the codes, so those lines must
  // be readable as a table too.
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
  // With position 0, rfind can match only at the very start, so nothing may come before the file
  // name and line number.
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
  // A good table, so that the cases using it can fail only by their output path or their missing
  // argument.
  write_file(scratch.file("table.txt"), "B ESC\n");
  // Exit code 1 stands for a file that cannot be used, 2 for wrong arguments, which bring up the
  // usage text, and 0 for help and version.
  const Case cases[] = {
      {{"show", "missing.dat"}, 1, "cannot read missing.dat"},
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

// Each command takes what it is for and nothing else: a slip of the
// arguments never costs a file, and says what went wrong.
TEST(TovaCodesTest, RefusesWhatTheCommandDoesNotTake) {
  ScratchDir scratch;
  const std::string table = "B ESC \"E\"\n";
  const std::string codes = read_file(TOVA_DEFAULT_CODES_FILE);
  write_file(scratch.file("table.txt"), table);
  write_file(scratch.file("ZOLK40.DAT"), codes);
  // A hard link is the same file under a second name, so comparing the two names would not find
  // that build is about to overwrite its own table.
  ASSERT_EQ(link(scratch.file("table.txt").c_str(),
                 scratch.file("linked.txt").c_str()),
            0);
  // Forty records make the file long enough for the record at offset 80, so show gets as far as
  // the table's offset and fails there.
  write_dbf(scratch.file("STAFF.DBF"), {{"NAME", 'C', 8}},
            std::vector<std::vector<std::string>>(40, {"ZHANG"}));
  write_file(scratch.file("notes.txt"), "my notes\n");
  write_file(scratch.file("empty.dat"), "");
  // A word processor's configuration file: its table at offset 1160.
  std::string foreign = config_file(2, 5, 1400);
  // The table's 200 bytes end at 1359, inside the file's 1400. That is why show takes this file at
  // the end of the test, while build refuses to replace it.
  put_bytes(foreign, 1160, std::string(27, '\x26'));  // 38: no codes
  write_file(scratch.file("WP.DAT"), foreign);
  // Codes that overlap: A takes table bytes 27..38, C from 29 on.
  std::string overlapping = codes;
  // An index byte of 38 stands for table byte 27. A runs from 38 up to the next entry, 50, which
  // is 12 bytes or 27..38; C starts at 40, which is byte 29.
  put_bytes(overlapping, 200, "\x26\x32\x28\x2D\x2D");
  write_file(scratch.file("overlap.dat"), overlapping);
  // Cut at 300, the file holds only the first half of the table, which would need 400.
  write_file(scratch.file("cut.dat"), codes.substr(0, 300));
  mkdir(scratch.file("folder").c_str(), 0755);
  // An ordinary open for reading waits until a FIFO has a writer, so a command that simply opened
  // it would hang the test.
  ASSERT_EQ(mkfifo(scratch.file("fifo").c_str(), 0600), 0);  // no writer
  // Each text is the start or a part of the message. The one for show on STAFF.DBF stops before
  // the offset, which depends on the bytes the file happens to hold.
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"build", "folder", "ZOLK40.DAT"}, "folder is a directory"},
      {{"build", ".", "ZOLK40.DAT"}, ". is a directory"},
      {{"build", "table.txt", "table.txt"}, "table.txt is the table itself"},
      {{"build", "table.txt", "linked.txt"}, "linked.txt is the table itself"},
      {{"build", "ZOLK40.DAT", "table.txt"},
       "ZOLK40.DAT is a printer code file, not a text table; the text table "
       "comes first"},
      {{"build", "STAFF.DBF", "out.dat"},
       "STAFF.DBF is no text table of printer codes: it holds NUL bytes"},
      {{"build", "table.txt", "notes.txt"},
       "notes.txt is no printer code file that tova-codes made"},
      {{"build", "table.txt", "WP.DAT"},
       "WP.DAT is no printer code file that tova-codes made"},
      {{"build", "table.txt", "empty.dat"},
       "empty.dat is no printer code file that tova-codes made"},
      {{"build", "table.txt", "folder"}, "folder is a directory"},
      {{"build", "table.txt", "fifo"},
       "fifo is no printer code file that tova-codes made"},
      {{"show", "fifo"},
       "fifo is no printer code file: it is no regular "
       "file"},
      {{"show", "folder"}, "folder is a directory"},
      {{"show", "table.txt"},
       "table.txt is no printer code file: it is 10 bytes long, too short "
       "for the record at offset 80"},
      {{"show", "empty.dat"}, "empty.dat is no printer code file: it is 0"},
      {{"show", "STAFF.DBF"},
       "STAFF.DBF is no printer code file: its printer code table of 200 "
       "bytes at offset "},
      {{"show", "cut.dat"},
       "cut.dat is no printer code file: its printer code table of 200 "
       "bytes at offset 200 runs past the end of the file, which is 300 "
       "bytes long"},
      {{"show", "overlap.dat"},
       "overlap.dat is no printer code file: the codes of A and C overlap"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " +
                 (c.args.size() > 2 ? c.args[2] : ""));
    const auto result = tova_codes(c.args, scratch.path());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find("tova-codes: " + c.says), std::string::npos)
        << result.out;
    // The first LF is also the last byte, so the message is a single line. Empty output would pass
    // here, as both sides wrap to the same value, but the check before it rules that out.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << result.out;
  }
  // Checked once after all cases, so a write by any of them shows. table.txt stands for linked.txt
  // as well.
  EXPECT_EQ(read_file(scratch.file("table.txt")), table);
  EXPECT_EQ(read_file(scratch.file("ZOLK40.DAT")), codes);
  EXPECT_EQ(read_file(scratch.file("notes.txt")), "my notes\n");
  EXPECT_EQ(read_file(scratch.file("WP.DAT")), foreign);
  EXPECT_EQ(read_file(scratch.file("empty.dat")), "");
  EXPECT_FALSE(file_exists(scratch.file("out.dat")));

  // What they do take: a foreign file whose table lies whole in it, and a
  // code file that tova-codes made, replaced.
  const auto shown = tova_codes({"show", "WP.DAT"}, scratch.path());
  EXPECT_EQ(shown.exit_code, 0) << shown.out;
  const auto rebuilt =
      tova_codes({"build", "table.txt", "ZOLK40.DAT"}, scratch.path());
  EXPECT_EQ(rebuilt.exit_code, 0) << rebuilt.out;
  // The new file holds only the code of B and so must differ from the shipped one.
  EXPECT_NE(read_file(scratch.file("ZOLK40.DAT")), codes);
}

// A fault names its token as text that cannot act on the terminal, and a
// long token is cut; a table longer than any is refused whole.
TEST(TovaCodesTest, QuotesABadTokenSafelyAndShort) {
  ScratchDir scratch;
  write_file(scratch.file("esc.txt"), "B \x1b[2J\n");
  write_file(scratch.file("long.txt"), "B " + std::string(100000, 'x') + "\n");
  // Twice the limit of 1 MiB, and nothing but one long remark, so only its length can be the
  // reason for the refusal.
  write_file(scratch.file("huge.txt"), std::string(2 << 20, '#'));
  const struct {
    const char* table;
    std::string says;
  } cases[] = {
      {"esc.txt", "esc.txt:1: unknown code byte '<1B>[2J'"},
      {"long.txt",
       "long.txt:1: unknown code byte '" + std::string(40, 'x') + "...'"},
      {"huge.txt",
       "huge.txt is no table of printer codes: it is longer "
       "than 1 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const auto result =
        tova_codes({"build", c.table, "out.dat"}, scratch.path());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
    // The 100000-byte token must not reach the output by any other way than its first 40 bytes.
    EXPECT_LT(result.out.size(), 300u);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  }
  EXPECT_FALSE(file_exists(scratch.file("out.dat")));
}

TEST(TovaCodesTest, TheBuildMakesZolk40FromTheShippedTable) {
  ScratchDir scratch;
  const std::string table =
      std::string(TOVA_SOURCE_DIR) + "/data/escp-codes.txt";
  // The command runs in the scratch directory, so the paths to the table and to the shipped code
  // file must be absolute.
  ASSERT_EQ(tova_codes({"build", table, "made.dat"}, scratch.path()).exit_code,
            0);
  // Ties the code file to its text table byte for byte: after a change to the table, the code file
  // has to be built again.
  EXPECT_EQ(read_file(TOVA_DEFAULT_CODES_FILE),
            read_file(scratch.file("made.dat")));
  const auto shown =
      tova_codes({"show", TOVA_DEFAULT_CODES_FILE}, scratch.path());
  // Looks for one known code as a sample, since equal files alone would not show that the codes
  // can be read back.
  EXPECT_NE(shown.out.find("\nB ESC \"E\"\n"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace tova::testing
