// The built program under faults from outside: started with its standard
// streams closed, writing its files on a full disk or past a file size
// limit, told to write its report over the printer-code file it read, killed
// while it waits for the operator, and given a FIFO as its output.  Each run
// must end with the message and exit code of the file concerned, leave no
// half-written file of its own behind and never touch a file that existed
// before it.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/new_user_files.h"
#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/process.h"

namespace tova {
namespace {

using testing::file_exists;
using testing::file_names_in;
using testing::gb;
using testing::Process;
using testing::read_file;
using testing::ScratchDir;
using testing::tova_command;
using testing::tova_time_limit;
using testing::write_file;
namespace new_user = testing::new_user;

// The new user's dialog for REP with the sample file `sample` (empty: the
// grid goes behind the option line) and the grid's keys for it.
std::string dialog_answers(const std::string& sample) {
  return "staff\n" + sample + "\n\n\n" + std::string(7, '\n') + "1995\n7\n5\n";
}
constexpr char kGridKeys[] = "yy8\nynStaff List\ny";
constexpr char kCardKeys[] = "Staff card\nynyy";

// What the dialog above writes for REP.SMP, and the report of its grid.
constexpr char kParameters[] =
    "staff.DBF\r\n/S=REP.SMP/O=staff.O/TP=2/Y=1995/M=7/D=5\r\n\x1A";
std::string grid() {
  return new_user::grid("       Staff List       ");
}
std::string grid_report() {
  return new_user::grid_report("       Staff List");
}

// The staff table and the printer codes, in any directory.
void write_table_and_codes(const std::string& dir) {
  testing::write_dbf(
      dir + "/STAFF.DBF",
      {{"NAME", 'C', 12}, {"AGE", 'N', 3}, {"NOTE", 'C', 70}},
      {{"WANG", " 30", "Likes green tea."}, {gb("诸葛孔明先生"), " 25", ""}});
  std::filesystem::copy_file(TOVA_DEFAULT_CODES_FILE, dir + "/ZOLK40.DAT");
}

// The run ended with `code` and showed `message` as a line of its own.
::testing::AssertionResult ended_with(const std::optional<int>& code,
                                      const std::string& out, int expected,
                                      std::string_view message) {
  if (!code) return ::testing::AssertionFailure() << "the run did not end";
  if (*code != expected || out.find(gb(message) + "\n") == std::string::npos) {
    return ::testing::AssertionFailure()
           << "exit code " << *code << ", expected " << expected << " and "
           << message << "; it showed:\n"
           << testing::utf8(out);
  }
  return ::testing::AssertionSuccess();
}

// Starts the built tova in `dir` with its standard error on the same pipe
// as its standard output, so that a test sees the reasons it gives there.
Process::Options tova_in(const std::string& dir,
                         const std::vector<std::string>& args = {"REP"}) {
  Process::Options options;
  options.argv = tova_command(args);
  options.dir = dir;
  options.err = Process::Stream::kPipe;
  return options;
}

// ---------------------------------------------------------------------------
// Closed standard streams: what the program opens must not take their place.

// These runs start the program itself, never under TOVA_TEST_WRAPPER: a
// memory checker opens its own files first and would hand them to the
// program in place of the closed streams.
class ClosedStreams : public ::testing::Test {
 protected:
  void SetUp() override { write_table_and_codes(dir_.path()); }

  Process::Options tova_with_closed_streams() {
    auto options = tova_in(dir_.path());
    options.argv = {TOVA_BINARY, "REP"};
    return options;
  }

  ScratchDir dir_;
};

// A printer-mode run into a file stops for the operator after every page
// (/PM=1, one record per page of the card).  With standard input closed the
// keyboard has ended, so the first pause ends the run as "Q" does: keys are
// not read from the table, and the pause's texts do not land in the report.
TEST_F(ClosedStreams, EveryStreamClosedPrintsTheFirstPageAlone) {
  write_file(dir_.file("REP"),
             "staff\r\n/S=CARD.TXT/O=PRNFILE.TXT/TP=3/PM=1\r\n\x1A");
  write_file(dir_.file("CARD.TXT"), "Name: *1\r\n\x1A");
  auto options = tova_with_closed_streams();
  options.in = options.out = options.err = Process::Stream::kClosed;
  Process tova(options);
  EXPECT_EQ(tova.wait_exit(tova_time_limit()), 0);
  new_user::expect_file(dir_, "PRNFILE.TXT", "Name: WANG\r\n");
}

TEST_F(ClosedStreams, DialogWithoutStandardOutputWritesOnlyTheAnswers) {
  auto options = tova_with_closed_streams();
  options.out = options.err = Process::Stream::kClosed;
  Process tova(options);
  tova.type(dialog_answers("REP.SMP") + kGridKeys);
  tova.close_input();
  EXPECT_EQ(tova.wait_exit(tova_time_limit()), 0);
  new_user::expect_file(dir_, "REP", kParameters);
  new_user::expect_file(dir_, "REP.SMP", grid());
  new_user::expect_file(dir_, "STAFF.O", grid_report());
}

// ---------------------------------------------------------------------------
// Files that cannot be written to the end: the run says so with the message
// of the file, gives the system's reason and leaves no part of a file it
// created; files that were there before keep their bytes.

// The file that fills a disk, left out of comparisons.
constexpr char kFiller[] = ".filler";

struct WriteFault {
  const char* name;
  const char* parameters;  // REP before the run; empty: the dialog writes it
  const char* keys;        // the dialog's answers and the generator's keys
  int code;
  const char* message;
  std::vector<std::string> created;  // the files the run must not leave
};

std::vector<WriteFault> write_faults() {
  static const std::string dialog = dialog_answers("REP.SMP") + kGridKeys;
  static const std::string appended = dialog_answers("") + kGridKeys;
  return {
      {"Dialog", "", dialog.c_str(), 5, "参数表文件名错", {"REP", "REP.SMP"}},
      {"GridIntoTheParameterFile",
       "",
       appended.c_str(),
       5,
       "参数表文件名错",
       {"REP"}},
      {"GridIntoASampleFile",
       "staff\r\n/S=REP.SMP/O=staff.O/TP=2\r\n\x1A",
       kGridKeys,
       6,
       "样本表格文件名错",
       {"REP.SMP"}},
      {"Card",
       "staff\r\n/S=REP.CRD/O=staff.O/TP=3\r\n\x1A",
       kCardKeys,
       6,
       "样本表格文件名错",
       {"REP.CRD"}},
  };
}

class WriteFaultTest : public ::testing::Test {
 protected:
  // Writes the inputs of `fault` and an earlier report into `dir`.
  void write_inputs(const std::string& dir, const WriteFault& fault) {
    write_table_and_codes(dir);
    if (*fault.parameters != '\0') write_file(dir + "/REP", fault.parameters);
    write_file(dir + "/STAFF.O", "the report of an earlier run");
  }

  std::map<std::string, std::string> contents(const std::string& dir) {
    std::map<std::string, std::string> bytes;
    for (const auto& name : file_names_in(dir)) {
      if (name != kFiller) bytes[name] = read_file(dir + "/" + name);
    }
    return bytes;
  }

  // Runs `fault` in `dir` with `limit` on the file size and checks the end.
  void expect_refused(const std::string& dir, const WriteFault& fault,
                      off_t limit, const char* reason) {
    SCOPED_TRACE(fault.name);
    const auto before = contents(dir);
    auto options = tova_in(dir);
    options.file_size_limit = limit;
    Process tova(options);
    tova.type(fault.keys);
    tova.close_input();
    const auto code = tova.wait_exit(tova_time_limit());
    EXPECT_TRUE(ended_with(code, tova.output(), fault.code, fault.message));
    EXPECT_NE(tova.output().find(reason), std::string::npos)
        << "no reason on standard error:\n"
        << testing::utf8(tova.output());
    for (const auto& name : fault.created) {
      EXPECT_FALSE(file_exists(dir + "/" + name)) << name << " was left";
    }
    // Every file that was there before is as it was, the report included.
    auto after = contents(dir);
    for (const auto& name : fault.created) after.erase(name);
    EXPECT_EQ(after, before);
  }
};

// A private, small tmpfs filled up before the run: only root can make one,
// in a mount namespace of this test's own.
class FullDisk : public WriteFaultTest {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "a private tmpfs needs root";
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      GTEST_SKIP() << "no mount namespace here: " << strerror(errno);
    }
    disk_ = dir_.file("disk");
    mkdir(disk_.c_str(), 0755);
    if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "no tmpfs here: " << strerror(errno);
    }
  }
  void TearDown() override {
    if (!disk_.empty()) umount2(disk_.c_str(), MNT_DETACH);
  }

  // Takes every free block of the disk.
  void fill() {
    const std::string filler = disk_ + "/" + kFiller;
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
  }

  ScratchDir dir_;
  std::string disk_;
};

TEST_F(FullDisk, EveryGeneratedFileIsRefusedAndRemoved) {
  for (const WriteFault& fault : write_faults()) {
    for (const auto& entry : std::filesystem::directory_iterator(disk_)) {
      std::filesystem::remove_all(entry.path());
    }
    write_inputs(disk_, fault);
    fill();
    expect_refused(disk_, fault, 0, strerror(ENOSPC));
  }
}

// A file size limit lets the dialog's parameter file through and stops the
// grid behind it, so the second of two writes to one file fails.
class FileSizeLimit : public WriteFaultTest {
 protected:
  ScratchDir dir_;
};

TEST_F(FileSizeLimit, EveryGeneratedFileIsRefusedAndRemoved) {
  for (const WriteFault& fault : write_faults()) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      std::filesystem::remove_all(entry.path());
    }
    write_inputs(dir_.path(), fault);
    // The dialog's file is about 60 bytes, every table larger than 100.
    const off_t limit = std::string_view(fault.name) == "Dialog" ? 20 : 100;
    expect_refused(dir_.path(), fault, limit, strerror(EFBIG));
  }
}

// The report itself on a device that takes no byte (/dev/full, reached
// through a link, as the option line cannot hold a '/'): the run says so.
TEST(ReportWriteFailure, EndsWithItsMessage) {
  ScratchDir dir;
  write_table_and_codes(dir.path());
  write_file(dir.file("REP.SMP"), grid());
  write_file(dir.file("REP"), "staff\r\n/S=REP.SMP/O=FULL.TXT/TP=2\r\n\x1A");
  ASSERT_EQ(symlink("/dev/full", dir.file("FULL.TXT").c_str()), 0);
  Process tova(tova_in(dir.path()));
  const auto code = tova.wait_exit(tova_time_limit());
  EXPECT_TRUE(ended_with(code, tova.output(), 9, "输出文件写入失败"));
}

// ---------------------------------------------------------------------------
// The printer-code file that the run read is no output, however it is named.

class OutputIsTheCodeFile : public ::testing::TestWithParam<const char*> {};

TEST_P(OutputIsTheCodeFile, IsRefusedBeforeAnythingIsWritten) {
  ScratchDir dir;
  write_table_and_codes(dir.path());
  symlink("ZOLK40.DAT", dir.file("CODES.LNK").c_str());
  link(dir.file("ZOLK40.DAT").c_str(), dir.file("CODES.HRD").c_str());
  write_file(dir.file("REP.SMP"), grid());
  write_file(dir.file("REP"), "staff\r\n/S=REP.SMP/O=" +
                                  std::string(GetParam()) + "/TP=2\r\n\x1A");
  const std::string codes = read_file(dir.file("ZOLK40.DAT"));
  Process tova(tova_in(dir.path()));
  const auto code = tova.wait_exit(tova_time_limit());
  EXPECT_TRUE(ended_with(code, tova.output(), 9, "输出文件名错"));
  EXPECT_EQ(read_file(dir.file("ZOLK40.DAT")), codes);
}

INSTANTIATE_TEST_SUITE_P(Names, OutputIsTheCodeFile,
                         ::testing::Values("ZOLK40.DAT", "zolk40.dat",
                                           "Zolk40.Dat", "CODES.LNK",
                                           "CODES.HRD", "./ZOLK40.DAT"));

// ---------------------------------------------------------------------------
// A run killed while it waits for the operator: the pages before the pause
// are in the file.  /O=PRNFILE.TXT is a file that switches printer mode on,
// and /PM=1 stops after every page (one record per page of the card).

class KilledAtAPause : public ::testing::TestWithParam<int> {};

TEST_P(KilledAtAPause, LeavesThePagesBeforeThePause) {
  ScratchDir dir;
  write_table_and_codes(dir.path());
  write_file(dir.file("REP"),
             "staff\r\n/S=CARD.TXT/O=PRNFILE.TXT/TP=3/PM=1\r\n\x1A");
  write_file(dir.file("CARD.TXT"), "Name: *1\r\n\x1A");
  Process tova(tova_in(dir.path()));
  ASSERT_TRUE(tova.wait_for(gb("请注意分页"), tova_time_limit()))
      << testing::utf8(tova.output());
  tova.send_signal(GetParam());
  EXPECT_EQ(tova.wait_exit(tova_time_limit()), 128 + GetParam());
  EXPECT_EQ(read_file(dir.file("PRNFILE.TXT")), "Name: WANG\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledAtAPause,
                         ::testing::Values(SIGTERM, SIGHUP));

// ---------------------------------------------------------------------------
// A FIFO as the output: refused at once without a reader, written like a
// file with one.

class FifoOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    write_table_and_codes(dir_.path());
    write_file(dir_.file("REP"),
               "staff\r\n/S=REP.SMP/O=REPORT.FIFO/TP=2/Y=1995/M=7/D=5\r\n");
    write_file(dir_.file("REP.SMP"), grid());
    ASSERT_EQ(mkfifo(dir_.file("REPORT.FIFO").c_str(), 0600), 0);
  }
  ScratchDir dir_;
};

TEST_F(FifoOutput, WithoutAReaderIsRefusedAtOnce) {
  Process tova(tova_in(dir_.path()));
  const auto code = tova.wait_exit(tova_time_limit());
  EXPECT_TRUE(ended_with(code, tova.output(), 9, "输出文件名错"));
  EXPECT_NE(tova.output().find("REPORT.FIFO"), std::string::npos)
      << "no diagnostic naming the FIFO:\n"
      << testing::utf8(tova.output());
}

TEST_F(FifoOutput, WithAReaderGetsTheReport) {
  const int reader =
      open(dir_.file("REPORT.FIFO").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Process tova(tova_in(dir_.path()));
  // The report is smaller than what a pipe holds, so the run need not wait
  // for the reader.
  const auto code = tova.wait_exit(tova_time_limit());
  std::string report;
  char chunk[4096];
  for (ssize_t n; (n = read(reader, chunk, sizeof chunk)) > 0;) {
    report.append(chunk, static_cast<size_t>(n));
  }
  close(reader);
  EXPECT_EQ(code, 0) << testing::utf8(tova.output());
  EXPECT_EQ(report, grid_report());
}

}  // namespace
}  // namespace tova
