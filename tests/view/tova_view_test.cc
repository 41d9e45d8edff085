// The viewer program: its output to a pipe (no pager), to a terminal through
// a pager, and its answers to bad command lines.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/write_all.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/locale.h"
#include "support/process.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::gb;
using testing::PtyProcess;
using testing::run_process;

class TovaView : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_file(
        dir_.file("REPORT.TXT"),
        gb("┌──┐\r\n│张三│\r\n└──┘\r\n^^\r\n") + "\x1B@x\r\n\x1A");
    // A pager that marks what it is given.
    testing::write_file(
        dir_.file("pager"),
        "#!/bin/sh\necho \"pager $*\"\ncat\necho \"pager end\"\n");
    std::filesystem::permissions(dir_.file("pager"),
                                 std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
  }

  testing::ProcessResult view(std::vector<std::string> args,
                              std::map<std::string, std::string> env = {}) {
    args.insert(args.begin(), TOVA_VIEW);
    return run_process(args, "", dir_.path(), env);
  }

  PtyProcess& view_on_terminal(std::map<std::string, std::string> env) {
    PtyProcess::Options options;
    options.argv = {TOVA_VIEW, "report.txt"};
    options.dir = dir_.path();
    options.env = std::move(env);
    terminal_.emplace(options);
    return *terminal_;
  }

  testing::ScratchDir dir_;
  std::optional<PtyProcess> terminal_;
  const std::string rule_ = "---- page 1 ----------------------------\n";
};

TEST_F(TovaView, WritesThePlainViewToAPipeWithoutAPager) {
  const auto result = view({"report.txt"}, {{"PAGER", dir_.file("pager")}});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, gb("┌──┐\n│张三│\n└──┘\n") + rule_ +
                            "<1B>@x\n"
                            "---- page 2, end of report -------------\n");
}

TEST_F(TovaView, ConvertsToTheTerminalsCharacterSet) {
  if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
  const auto result = view({"REPORT.TXT"}, {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out.substr(0, result.out.find("----")),
            "┌─────┐ \n│ 张三│ \n└─────┘ \n");
}

// A report that TOVA wrote in a UTF-8 locale has the UTF-8 name typed; one
// an older run wrote under its raw GB2312 name is found by that name too.
TEST_F(TovaView, FindsAReportByTheNameTheTerminalSpells) {
  if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
  const std::string report = testing::read_file(dir_.file("REPORT.TXT"));
  for (const std::string& on_disk :
       {std::string("客户报表.TXT"), gb("客户报表.TXT"), gb("客户报表.txt")}) {
    testing::write_file(dir_.file(on_disk), report);
    const auto result = view({"客户报表.TXT"}, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(result.exit_code, 0) << testing::utf8(on_disk);
    EXPECT_NE(result.out.find("张三"), std::string::npos);
    std::filesystem::remove(dir_.file(on_disk));
  }
}

// On a UTF-8 terminal the rules of a generated grid are drawn without gaps:
// each box character's free column carries its line on.
TEST_F(TovaView, DrawsRulesWithoutGapsOnAUtf8Terminal) {
  if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
  testing::write_file(dir_.file("report.txt"),
                      gb("┏━━┯━━┓\r\n┃张三│李四┃\r\n┗━━┷━━┛\r\n\x1A"));
  PtyProcess& terminal =
      view_on_terminal({{"PAGER", dir_.file("pager")}, {"LC_ALL", "C.UTF-8"}});
  EXPECT_TRUE(testing::shows(terminal,
                             "┏━━━━━┯━━━━━┓ \r\n"
                             "┃ 张三│ 李四┃ \r\n"
                             "┗━━━━━┷━━━━━┛ \r\n"));
  EXPECT_EQ(terminal.wait_exit(), 0);
}

// In the C locale the reader is told once, on standard error, that a UTF-8
// locale shows the Chinese text; a UTF-8 locale, or a report without any,
// needs no word.
TEST_F(TovaView, TellsOnceInTheCLocaleThatUtf8ShowsTheChineseText) {
  testing::write_file(dir_.file("ascii.txt"), "plain\r\n\x1A");
  const std::string hint = "a UTF-8 locale\nshows it as Chinese text";
  const struct {
    const char* report;
    const char* locale;
    size_t hints;
  } cases[] = {
      {"REPORT.TXT", "C", 1},
      {"REPORT.TXT", "C.UTF-8", 0},
      {"ascii.txt", "C", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + c.locale);
    const auto result = view({c.report}, {{"LC_ALL", c.locale}});
    EXPECT_EQ(result.exit_code, 0);
    size_t hints = 0;
    for (size_t at = result.err.find(hint); at != std::string::npos;
         at = result.err.find(hint, at + 1)) {
      ++hints;
    }
    EXPECT_EQ(hints, c.hints) << result.err;
  }
  // The command it gives can be pasted as it stands, whatever the name.
  testing::write_file(dir_.file("my report.txt"),
                      testing::read_file(dir_.file("REPORT.TXT")));
  const auto quoted = view({"my report.txt"}, {{"LC_ALL", "C"}});
  EXPECT_NE(quoted.err.find("LC_ALL=C.UTF-8 tova-view 'my report.txt'\n"),
            std::string::npos)
      << quoted.err;
  PtyProcess::Options options;
  options.argv = {TOVA_VIEW, "REPORT.TXT"};
  options.dir = dir_.path();
  options.env = {{"PAGER", dir_.file("pager")}};
  PtyProcess terminal(options);
  EXPECT_TRUE(testing::shows(
      terminal, "tova-view: this locale shows the report's GB2312 text"));
  EXPECT_EQ(terminal.wait_exit(), 0);
}

// A report holding the four-byte form of CSI and "2J" would erase a
// terminal that takes C1 controls: it is written out instead.
TEST_F(TovaView, NeverSendsAControlToTheTerminal) {
  if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
  testing::write_file(dir_.file("c1.txt"),
                      "\x81\x30\x83\x37"
                      "2J\x81\x30\x81\x30\r\n\x1A");
  const auto result = view({"c1.txt"}, {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            "<81><30><83><37>2J<81><30><81><30>");
  EXPECT_EQ(result.out.find("\xC2\x9B"), std::string::npos);
}

// The report is shown as it is read: the first lines come while the rest
// has not been written yet.
TEST_F(TovaView, ShowsTheReportAsItIsRead) {
  ASSERT_EQ(mkfifo(dir_.file("fifo.txt").c_str(), 0600), 0);
  testing::Process::Options options;
  options.argv = {TOVA_VIEW, "fifo.txt"};
  options.dir = dir_.path();
  testing::Process viewer(options);
  const int fifo = open(dir_.file("fifo.txt").c_str(), O_WRONLY);
  ASSERT_GE(fifo, 0);
  ASSERT_TRUE(write_all(fifo, "first line\r\n"));
  EXPECT_TRUE(viewer.wait_for("first line\n", testing::tova_time_limit()));
  ASSERT_TRUE(write_all(fifo, "^^\r\n\x1A"));
  close(fifo);
  EXPECT_EQ(viewer.wait_exit(testing::tova_time_limit()), 0);
  EXPECT_NE(viewer.output().find("---- page 1 ---"), std::string::npos);
}

// A reader who has seen enough (a pipe into head) ends the reading: the
// viewer ends at once, well, however much of the report is still to come.
TEST_F(TovaView, StopsReadingWhenTheReaderGoes) {
  ASSERT_EQ(mkfifo(dir_.file("fifo.txt").c_str(), 0600), 0);
  testing::Process::Options options;
  options.argv = {"/bin/bash", "-c",
                  "\"$0\" fifo.txt | head -c 100 >/dev/null; "
                  "exit ${PIPESTATUS[0]}",
                  TOVA_VIEW};
  options.dir = dir_.path();
  testing::Process pipeline(options);
  const int fifo = open(dir_.file("fifo.txt").c_str(), O_WRONLY);
  ASSERT_GE(fifo, 0);
  struct sigaction ignore = {};
  struct sigaction old = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  const std::string page = std::string(1000, 'x') + "\r\n^^\r\n";
  std::string block;
  while (block.size() < 64 * 1024) block += page;
  size_t written = 0;
  const size_t plenty = size_t{1} << 30;  // 1 GiB: more than a test waits for
  while (written < plenty && write_all(fifo, block)) written += block.size();
  const int error = errno;
  sigaction(SIGPIPE, &old, nullptr);
  close(fifo);
  EXPECT_LT(written, plenty);
  EXPECT_EQ(error, EPIPE);
  EXPECT_EQ(pipeline.wait_exit(testing::tova_time_limit()), 0);
}

#if defined(__SANITIZE_ADDRESS__)
#define TOVA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVA_SANITIZED 1
#endif
#endif

// However long its lines and however many its pages, a report is shown in
// a few megabytes: a line of a million columns and 100,000 page ends.
TEST_F(TovaView, ShowsAnyReportInLittleMemory) {
#ifdef TOVA_SANITIZED
  GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
  std::string report = std::string(1000000, 'x') + "\r\n";
  for (int i = 0; i < 100000; ++i) report += "^^\r\n";
  testing::write_file(dir_.file("big.txt"), report + "\x1A");
  const auto result = view({"big.txt"});
  EXPECT_EQ(result.exit_code, 0);
  // The line and the rule of its page, then rules of 40 columns.
  EXPECT_EQ(result.out.size(), 2 * 1000001 + 100000 * 41u);
  struct rusage usage {};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 16 * 1024) << "KB";
}

TEST_F(TovaView, AnswersHelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    const auto result = view({option, "missing"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out.rfind("Usage: tova-view REPORT\n", 0), 0u);
  }
  const auto version = view({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("tova-view ", 0), 0u);
}

TEST_F(TovaView, RefusesBadCommandLinesAndUnreadableReports) {
  std::filesystem::create_directory(dir_.file("folder"));
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* message;
  } cases[] = {
      {{}, 2, "tova-view: no report named"},
      {{"-x"}, 2, "tova-view: unknown option -x"},
      {{"a", "b"}, 2, "tova-view: one report at a time"},
      {{"missing.txt"},
       1,
       "tova-view: cannot read missing.txt: No such file or directory"},
      {{"folder"}, 1, "tova-view: cannot read folder: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto result = view(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, "");
    // The message goes to standard error, which the terminal shows.
    PtyProcess::Options options;
    options.argv = c.args;
    options.argv.insert(options.argv.begin(), TOVA_VIEW);
    options.dir = dir_.path();
    PtyProcess terminal(options);
    EXPECT_TRUE(testing::shows(terminal, c.message));
    EXPECT_EQ(terminal.wait_exit(), c.exit_code);
  }
}

TEST_F(TovaView, ShowsTheReportThroughThePagerOnATerminal) {
  PtyProcess& terminal =
      view_on_terminal({{"PAGER", " " + dir_.file("pager") + "  -x\t-y "}});
  EXPECT_TRUE(testing::shows(terminal, "pager -x -y\r\n"));
  EXPECT_TRUE(testing::shows(terminal, "<1B>@x\r\n"));
  EXPECT_TRUE(testing::shows(terminal, "pager end\r\n"));
  EXPECT_EQ(terminal.wait_exit(), 0);
}

// Whichever of less and more the machine has, a short report is shown and the
// pager ends by itself.
TEST_F(TovaView, ShowsAShortReportThroughTheUsualPagerAndEnds) {
  PtyProcess& terminal =
      view_on_terminal({{"PAGER", "\x01"}, {"TERM", "xterm"}});
  EXPECT_TRUE(testing::shows(terminal, "<1B>@x"));
  EXPECT_EQ(terminal.wait_exit(), 0) << terminal.output();
}

TEST_F(TovaView, WritesDirectlyWhenNoPagerStarts) {
  std::filesystem::create_directory(dir_.file("empty"));
  PtyProcess& terminal = view_on_terminal(
      {{"PAGER", dir_.file("no-such-pager")}, {"PATH", dir_.file("empty")}});
  EXPECT_TRUE(testing::shows(terminal, "<1B>@x\r\n---- page 2, end of report"));
  EXPECT_EQ(terminal.wait_exit(), 0);
}

TEST_F(TovaView, FailsWhenThePagerFails) {
  PtyProcess& terminal = view_on_terminal({{"PAGER", "/bin/false"}});
  EXPECT_EQ(terminal.wait_exit(), 1) << terminal.output();
}

}  // namespace
}  // namespace tova
