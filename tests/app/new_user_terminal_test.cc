// The whole first run of a new user at a terminal, through a pseudo-terminal:
// every answer typed with Enter after its question is on the screen, every
// single key pressed without Enter once the program waits for it, in the C
// locale (bytes pass unchanged) and in a UTF-8 one (the screen shows UTF-8,
// typed Chinese lands in the files as GB2312), and once with keys and
// answers typed ahead of their questions.  Then the files left behind, and a
// rerun that prints the report without asking anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/new_user_files.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/locale.h"
#include "support/process.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::gb;
using testing::PtyProcess;
namespace new_user = testing::new_user;

// The parameter file of the dialog below, and what the grid and the report
// hold for its typed title.
constexpr char kParameters[] =
    "staff.DBF\r\n/S=REP.SMP/O=staff.O/TP=2/Y=1995/M=7/D=5\r\n\x1A";
constexpr char kTitleRow[] = "        职工名单        ";
constexpr char kTitleLine[] = "        职工名单";

class NewUserTerminal : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (utf8_locale() && !testing::locale_available(GetParam())) {
      GTEST_SKIP() << "no " << GetParam();
    }
    new_user::write_table_and_codes(dir_);
  }

  bool utf8_locale() const { return std::string_view(GetParam()) != "C"; }

  // A text as the terminal shows it or the keyboard types it: UTF-8 in a
  // UTF-8 locale, GB2312 bytes in the C locale.
  std::string local(std::string_view utf8_text) const {
    return utf8_locale() ? std::string(utf8_text) : gb(utf8_text);
  }

  PtyProcess& start() {
    PtyProcess::Options options;
    options.argv = testing::tova_command({"REP"});
    options.dir = dir_.path();
    options.env = {{"LC_ALL", GetParam()}};
    tova_.emplace(options);
    return *tova_;
  }

  // Types the answer and Enter once the question is on the screen and, in
  // a UTF-8 locale, the line editor reads.
  void answer(std::string_view question, std::string_view text) {
    ASSERT_TRUE(testing::shows(*tova_, local(question)));
    ASSERT_NO_FATAL_FAILURE(wait_for_line_editor());
    tova_->type(local(text) + "\r");
  }

  // A UTF-8 locale edits answers with the line editor, which takes the
  // terminal's echo; keys typed before it does are echoed twice.
  void wait_for_line_editor() {
    if (!utf8_locale()) return;
    ASSERT_TRUE(tova_->wait_for_settings(testing::is_quiet_mode))
        << tova_->output();
  }

  // Presses one key once the question is on the screen and the program
  // waits for a single key.
  void press(std::string_view question, std::string_view key) {
    ASSERT_TRUE(testing::shows(*tova_, local(question)));
    ASSERT_TRUE(tova_->wait_for_settings(testing::is_raw_mode))
        << tova_->output();
    tova_->type(key);
  }

  // How the user types the generator's keys and answers: each once its
  // question is shown, or some of them ahead, behind the key before them.
  // kAheadInPart types the start of the title ahead and the rest once the
  // line editor reads it.
  enum class Typing { kAsAsked, kAhead, kAheadInPart };

  // The dialog and the grid generator up to the closing question, which is
  // answered with `last_key`.
  void answer_dialog_and_grid(std::string_view last_key,
                              Typing typing = Typing::kAsAsked) {
    start();
    const struct {
      const char* question;
      const char* answer;
    } dialog[] = {
        {"[数据库文件名   dBASE file name ] = [ REP.DBF ] ", "staff"},
        {"SAMPLE file   /S] = [ 缺省时,附加在参数表文件中 ] ", "REP.SMP"},
        {"OUTPUT file   /O] = [ staff.O ] ", ""},
        {"( 2--两维  3--多维 )  [ 2 ] ", ""},
        {"START record  /B] = [ 1 ] ", ""},
        {"END record    /E] = [ end ] ", ""},
        {"PAGE lenth   /PL] = [ 58 ] ", ""},
        {"/TT] = [ 0 ] ", ""},
        {"LEFT margin  /LM] = [ 1 ] ", ""},
        {"MARGIN lines /PM] = [ 1--页间暂停 ] ", ""},
        {"start CODE   /YM] = [ 1 ] ", ""},
        {"年 YEAR  /Y] = [ 系统日期 Dynamic ] ", "1995"},
        {"月 MONTH /M] = [ 系统日期 Dynamic ] ", "7"},
        {"日 DAY   /D] = [ 系统日期 Dynamic ] ", "5"},
    };
    for (const auto& step : dialog) {
      ASSERT_NO_FATAL_FAILURE(answer(step.question, step.answer));
    }
    ASSERT_TRUE(testing::shows(
        *tova_, local("[打表日期       print DATE/Y/M/D] = 1995年 7月 5日")));
    ASSERT_NO_FATAL_FAILURE(press("(N--不要,  其它键--要) ", "y"));
    if (typing == Typing::kAheadInPart) {
      ASSERT_NO_FATAL_FAILURE(press("印<<NAME>>否? ( N--不要 )", "y"));
      ASSERT_NO_FATAL_FAILURE(answer("请输入表中宽度: 默认=12 ", "8"));
      ASSERT_NO_FATAL_FAILURE(press("印<<AGE>>否? ( N--不要 )", "y"));
      ASSERT_NO_FATAL_FAILURE(
          press("印<<NOTE>>否? ( N--不要 )", "n" + local("职工")));
      ASSERT_NO_FATAL_FAILURE(answer("请输入报表的标题: ", "名单"));
    } else if (typing == Typing::kAhead) {
      // The width with NAME's key; NOTE's key and the title with AGE's.
      ASSERT_NO_FATAL_FAILURE(press("印<<NAME>>否? ( N--不要 )", "y8\r"));
      ASSERT_NO_FATAL_FAILURE(
          press("印<<AGE>>否? ( N--不要 )", "yn" + local("职工名单") + "\r"));
    } else {
      ASSERT_NO_FATAL_FAILURE(press("印<<NAME>>否? ( N--不要 )", "y"));
      ASSERT_NO_FATAL_FAILURE(answer("请输入表中宽度: 默认=12 ", "8"));
      ASSERT_NO_FATAL_FAILURE(press("印<<AGE>>否? ( N--不要 )", "y"));
      ASSERT_NO_FATAL_FAILURE(press("印<<NOTE>>否? ( N--不要 )", "n"));
      ASSERT_NO_FATAL_FAILURE(answer("请输入报表的标题: ", "职工名单"));
    }
    ASSERT_TRUE(testing::shows(
        *tova_, local("样本表格 REP.SMP 已形成, 宽度 = 24\r\n")));
    ASSERT_NO_FATAL_FAILURE(press("继续输出报表吗 ? (*/N)\r\n", last_key));
    // Typed lines are echoed; single keys are not, the program shows Y or N.
    // (A line editor draws the prompt of an answer again over itself.)
    EXPECT_NE(
        testing::screen_of(tova_->output())
            .find(local("(N--不要,  其它键--要) Y\r\n"
                        "印<<NAME>>否? ( N--不要 )"
                        "Y      C 型 LEN=12  请输入表中宽度: 默认=12 8\r\n"
                        "印<<AGE>>否? ( N--不要 )Y\r\n"
                        "印<<NOTE>>否? ( N--不要 )N\r\n"
                        "请输入报表的标题: 职工名单\r\n")),
        std::string::npos)
        << tova_->output();
  }

  // The rerun at the terminal, nothing typed: the echo and the banner alone,
  // behind the one line that tells, in the C locale, where the Chinese text
  // shows.
  void expect_rerun_prints_without_asking() {
    start();
    ASSERT_EQ(tova_->wait_exit(), 0) << tova_->output();
    std::string screen =
        utf8_locale() ? ""
                      : "tova: this locale (ANSI_X3.4-1968) shows TOVA's "
                        "Chinese text as stray bytes; a UTF-8 locale shows it "
                        "as Chinese: LC_ALL=C.UTF-8 tova REP\r\n";
    for (char c : new_user::parameter_echo("REP", "REP.SMP", 2) +
                      new_user::banner("REP.SMP")) {
      if (c == '\n') screen += '\r';
      screen += c;
    }
    EXPECT_EQ(tova_->output(), utf8_locale() ? testing::utf8(screen) : screen);
    expect_file("STAFF.O", new_user::grid_report(kTitleLine));
    expect_file("REP", kParameters);
    expect_file("REP.SMP", new_user::grid(kTitleRow));
  }

  void expect_file(const std::string& name, const std::string& expected) const {
    new_user::expect_file(dir_, name, expected);
  }

  testing::ScratchDir dir_;
  std::optional<PtyProcess> tova_;
};

TEST_P(NewUserTerminal, IsLedToTheReportAndTheRerunAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(answer_dialog_and_grid("y"));
  EXPECT_TRUE(testing::shows(*tova_, local("输出报表 STAFF.O 的任务。")));
  ASSERT_EQ(tova_->wait_exit(), 0) << tova_->output();
  EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                              tova_->first_settings()));
  expect_file("REP", kParameters);
  expect_file("REP.SMP", new_user::grid(kTitleRow));
  expect_file("STAFF.O", new_user::grid_report(kTitleLine));
  expect_rerun_prints_without_asking();
}

// Answers typed ahead, behind a key the program has not asked for yet: the
// terminal is raw for that key, and their Enter still ends them.
TEST_P(NewUserTerminal, TakesKeysAndAnswersTypedAheadOfTheirQuestions) {
  ASSERT_NO_FATAL_FAILURE(answer_dialog_and_grid("y", Typing::kAhead));
  ASSERT_EQ(tova_->wait_exit(), 0) << tova_->output();
  expect_file("REP", kParameters);
  expect_file("REP.SMP", new_user::grid(kTitleRow));
  expect_file("STAFF.O", new_user::grid_report(kTitleLine));
}

// The start of an answer typed ahead during a key wait, the rest once the
// line editor reads: the editor shows and takes it whole.  (Without a line
// editor, in the C locale, the terminal never echoes what came raw.)
TEST_P(NewUserTerminal, EditsAnAnswerStartedAheadOfItsQuestion) {
  if (!utf8_locale()) GTEST_SKIP() << "no line editor in the C locale";
  ASSERT_NO_FATAL_FAILURE(answer_dialog_and_grid("y", Typing::kAheadInPart));
  ASSERT_EQ(tova_->wait_exit(), 0) << tova_->output();
  expect_file("REP.SMP", new_user::grid(kTitleRow));
  expect_file("STAFF.O", new_user::grid_report(kTitleLine));
}

TEST_P(NewUserTerminal, StopsAtNWithTheFilesWrittenAndNoReport) {
  ASSERT_NO_FATAL_FAILURE(answer_dialog_and_grid("n"));
  ASSERT_EQ(tova_->wait_exit(), 0) << tova_->output();
  EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                              tova_->first_settings()));
  // Nothing after the question: no banner, no report.
  const std::string last = local("继续输出报表吗 ? (*/N)\r\n");
  const std::string& screen = tova_->output();
  EXPECT_EQ(screen.substr(screen.size() - std::min(screen.size(), last.size())),
            last);
  expect_file("REP", kParameters);
  expect_file("REP.SMP", new_user::grid(kTitleRow));
  EXPECT_EQ(
      new_user::files_in(dir_),
      (std::vector<std::string>{"REP", "REP.SMP", "STAFF.DBF", "ZOLK40.DAT"}));
  expect_rerun_prints_without_asking();
}

std::string locale_label(const ::testing::TestParamInfo<const char*>& param) {
  return std::string_view(param.param) == "C" ? "C" : "Utf8";
}

INSTANTIATE_TEST_SUITE_P(Locales, NewUserTerminal,
                         ::testing::Values("C", "C.UTF-8"), locale_label);

}  // namespace
}  // namespace tova
