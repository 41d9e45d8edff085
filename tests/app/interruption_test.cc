// A run ended by a signal, or by Ctrl-C at the terminal, while the dialog or
// the generator writes a file: the parameter file and the sample table that
// this run created and had not finished are gone, so that the next run asks
// for them again; files that were there before the run, and files the run
// finished, stay.  Through the built program, on a pseudo-terminal and with
// piped input.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/new_user_files.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/process.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::gb;
using testing::Process;
using testing::PtyProcess;
using testing::ScratchDir;
using testing::write_file;
namespace new_user = testing::new_user;

const std::vector<std::string> kTableAndCodes = {"STAFF.DBF", "ZOLK40.DAT"};

// The dialog's questions up to the report type, answered for REP with the
// sample table REP.SMP.
constexpr const char* kFirstQuestions[][2] = {
    {"[数据库文件名   dBASE file name ] = [ REP.DBF ] ", "staff"},
    {"SAMPLE file   /S] = [ 缺省时,附加在参数表文件中 ] ", "REP.SMP"},
};
constexpr const char* kLaterQuestions[] = {
    "OUTPUT file   /O] = [ staff.O ] ",
    "( 2--两维  3--多维 )  [ 2 ] ",
    "START record  /B] = [ 1 ] ",
    "END record    /E] = [ end ] ",
    "PAGE lenth   /PL] = [ 58 ] ",
    "/TT] = [ 0 ] ",
    "LEFT margin  /LM] = [ 1 ] ",
    "MARGIN lines /PM] = [ 1--页间暂停 ] ",
    "start CODE   /YM] = [ 1 ] ",
    "年 YEAR  /Y] = [ 系统日期 Dynamic ] ",
    "月 MONTH /M] = [ 系统日期 Dynamic ] ",
    "日 DAY   /D] = [ 系统日期 Dynamic ] ",
};

class InterruptedAtTheTerminal : public ::testing::Test {
 protected:
  void SetUp() override { new_user::write_table_and_codes(dir_); }

  PtyProcess& start() {
    PtyProcess::Options options;
    options.argv = testing::tova_command({"REP"});
    options.dir = dir_.path();
    tova_.emplace(options);
    return *tova_;
  }

  void answer(std::string_view question, std::string_view text) {
    ASSERT_TRUE(testing::shows(*tova_, gb(question)));
    tova_->type(gb(text) + "\r");
  }

  // The whole dialog, up to the generator's first question.
  void answer_dialog() {
    start();
    for (const auto& step : kFirstQuestions) {
      ASSERT_NO_FATAL_FAILURE(answer(step[0], step[1]));
    }
    for (const char* question : kLaterQuestions) {
      ASSERT_NO_FATAL_FAILURE(answer(question, ""));
    }
    ASSERT_TRUE(testing::shows(*tova_, gb("(N--不要,  其它键--要) ")));
    ASSERT_TRUE(tova_->wait_for_settings(testing::is_raw_mode));
  }

  // The run ended by SIGINT with the terminal as it found it.
  void expect_interrupted() {
    EXPECT_EQ(tova_->wait_exit(), 128 + SIGINT) << tova_->output();
    EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                                tova_->first_settings()));
  }

  ScratchDir dir_;
  std::optional<PtyProcess> tova_;
};

// Ctrl-C at a typed answer of the dialog: the parameter file it had begun
// is removed.
TEST_F(InterruptedAtTheTerminal, CtrlCInTheDialogRemovesTheParameterFile) {
  start();
  ASSERT_NO_FATAL_FAILURE(answer(kFirstQuestions[0][0], kFirstQuestions[0][1]));
  ASSERT_TRUE(testing::shows(*tova_, gb(kFirstQuestions[1][0])));
  ASSERT_TRUE(testing::file_exists(dir_.file("REP")));
  tova_->type("REP\x03");
  expect_interrupted();
  EXPECT_EQ(new_user::files_in(dir_), kTableAndCodes);
}

// Ctrl-C at the grid's width answer: the sample table goes, the parameter
// file that the dialog finished stays for the next run.
TEST_F(InterruptedAtTheTerminal, CtrlCInTheGeneratorRemovesTheSampleTable) {
  ASSERT_NO_FATAL_FAILURE(answer_dialog());
  tova_->type("y");
  ASSERT_TRUE(testing::shows(*tova_, gb("印<<NAME>>否? ( N--不要 )")));
  ASSERT_TRUE(tova_->wait_for_settings(testing::is_raw_mode));
  tova_->type("y");
  ASSERT_TRUE(testing::shows(*tova_, gb("请输入表中宽度: 默认=12 ")));
  ASSERT_TRUE(testing::file_exists(dir_.file("REP.SMP")));
  tova_->type("\x03");
  expect_interrupted();
  EXPECT_EQ(new_user::files_in(dir_),
            (std::vector<std::string>{"REP", "STAFF.DBF", "ZOLK40.DAT"}));
}

// Ctrl-C at a single-key question ends the run as at a typed answer: in the
// generator the unfinished sample table goes and the finished parameter
// file stays; at the question whether to go on printing both stay, and no
// report is begun.
TEST_F(InterruptedAtTheTerminal, CtrlCAtASingleKeyQuestionEndsTheRun) {
  constexpr const char* kSerial = "(N--不要,  其它键--要) ";
  constexpr const char* kName = "印<<NAME>>否? ( N--不要 )";
  // The questions answered before Ctrl-C, each with its keys.
  using Steps = std::vector<std::pair<const char*, const char*>>;
  const struct {
    const char* name;
    Steps steps;
    const char* question;  // where Ctrl-C is pressed
    std::vector<std::string> left;
  } cases[] = {
      {"the serial column", {}, kSerial, {"REP", "STAFF.DBF", "ZOLK40.DAT"}},
      {"a field", {{kSerial, "y"}}, kName, {"REP", "STAFF.DBF", "ZOLK40.DAT"}},
      {"going on",
       {{kSerial, "y"},
        {kName, "n"},
        {"印<<AGE>>否? ( N--不要 )", "y"},
        {"印<<NOTE>>否? ( N--不要 )", "n"},
        {"请输入报表的标题: ", "Title\r"}},
       "继续输出报表吗 ? (*/N)",
       {"REP", "REP.SMP", "STAFF.DBF", "ZOLK40.DAT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    new_user::write_table_and_codes(dir);
    PtyProcess::Options options;
    options.argv = testing::tova_command({"REP"});
    options.dir = dir.path();
    tova_.emplace(options);
    for (const auto& step : kFirstQuestions) {
      ASSERT_NO_FATAL_FAILURE(answer(step[0], step[1]));
    }
    for (const char* question : kLaterQuestions) {
      ASSERT_NO_FATAL_FAILURE(answer(question, ""));
    }
    for (const auto& [question, keys] : c.steps) {
      ASSERT_TRUE(testing::shows(*tova_, gb(question)));
      // A single key once the key wait reads it; an answer as a line.
      if (std::string_view(keys).back() != '\r') {
        ASSERT_TRUE(tova_->wait_for_settings(testing::is_raw_mode));
      }
      tova_->type(keys);
    }
    ASSERT_TRUE(testing::shows(*tova_, gb(c.question)));
    ASSERT_TRUE(tova_->wait_for_settings(testing::is_raw_mode));
    tova_->type("\x03");
    expect_interrupted();
    EXPECT_EQ(new_user::files_in(dir), c.left);
  }
}

// ---------------------------------------------------------------------------
// Signals with piped input: the run waits for the next answer when the
// signal comes.

struct SignalCase {
  const char* name;
  int signal_number;
  // The parameter file; empty when the dialog writes it.
  const char* parameters;
  const char* keys;  // typed, without the end of input
  const char* waits_for;
  // Files there before the run, with their bytes.
  std::vector<std::pair<std::string, std::string>> earlier;
  std::vector<std::string> left;  // what the directory holds afterwards
};

class SignalDuringQuestions : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringQuestions, RemovesOnlyTheFilesThisRunLeftUnfinished) {
  const SignalCase& c = GetParam();
  ScratchDir dir;
  new_user::write_table_and_codes(dir);
  if (*c.parameters != '\0') write_file(dir.file("REP"), c.parameters);
  for (const auto& [name, bytes] : c.earlier) write_file(dir.file(name), bytes);
  Process::Options options;
  options.argv = testing::tova_command({"REP"});
  options.dir = dir.path();
  Process tova(options);
  tova.type(c.keys);
  ASSERT_TRUE(tova.wait_for(gb(c.waits_for), testing::tova_time_limit()))
      << testing::utf8(tova.output());
  tova.send_signal(c.signal_number);
  EXPECT_EQ(tova.wait_exit(testing::tova_time_limit()), 128 + c.signal_number);
  EXPECT_EQ(new_user::files_in(dir), c.left);
  for (const auto& [name, bytes] : c.earlier) {
    EXPECT_EQ(testing::read_file(dir.file(name)), bytes) << name;
  }
}

// The dialog answered with defaults and no sample table: the grid goes
// behind the option line.
const char kDialogWithoutSample[] = "staff\n\n\n\n\n\n\n\n\n\n\n1995\n7\n5\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalDuringQuestions,
    ::testing::Values(
        SignalCase{"TermInTheDialog",
                   SIGTERM,
                   "",
                   "staff\n",
                   "SAMPLE file   /S]",
                   {},
                   kTableAndCodes},
        SignalCase{"HupInTheDialog",
                   SIGHUP,
                   "",
                   "staff\nREP.SMP\n",
                   "OUTPUT file   /O]",
                   {},
                   kTableAndCodes},
        SignalCase{"HupInTheGrid",
                   SIGHUP,
                   "staff\r\n/S=NEW.SMP/O=staff.O/TP=2\r\n",
                   "",
                   "(N--不要,  其它键--要) ",
                   {{"OLD.SMP", "kept\r\n"}},
                   {"OLD.SMP", "REP", "STAFF.DBF", "ZOLK40.DAT"}},
        SignalCase{"IntInTheCard",
                   SIGINT,
                   "staff\r\n/S=NEW.SMP/O=staff.O/TP=3\r\n",
                   "Staff card\n",
                   "<<NAME>>",
                   {},
                   {"REP", "STAFF.DBF", "ZOLK40.DAT"}},
        // The dialog's parameter file with the grid still to come behind
        // its option line is unfinished until the grid is written.
        SignalCase{"TermBeforeTheGridBehindTheOptions",
                   SIGTERM,
                   "",
                   kDialogWithoutSample,
                   "(N--不要,  其它键--要) ",
                   {},
                   kTableAndCodes}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tova
