// The viewer program: its output to a pipe (no pager), to a terminal through
// a pager, and its answers to bad command lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/gb.h"
#include "support/locale.h"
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
  PtyProcess::Options options;
  options.argv = {TOVA_VIEW, "REPORT.TXT"};
  options.dir = dir_.path();
  options.env = {{"PAGER", dir_.file("pager")}};
  PtyProcess terminal(options);
  EXPECT_TRUE(testing::shows(
      terminal, "tova-view: this locale shows the report's GB2312 text"));
  EXPECT_EQ(terminal.wait_exit(), 0);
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
