// Answers edited at a terminal in a UTF-8 locale, through a pseudo-terminal:
// the cursor keys move within the answer and leave no escape bytes in it,
// Backspace removes a Chinese character whole, and Ctrl-D on an empty answer
// ends it with a line end on the screen.  The parameter file shows what each
// answer became.

#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/locale.h"
#include "support/process.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::gb;
using testing::PtyProcess;

constexpr char kLeft[] = "\x1B[D";
constexpr char kRight[] = "\x1B[C";
constexpr char kUp[] = "\x1B[A";
constexpr char kDown[] = "\x1BOB";
constexpr char kHome[] = "\x1B[H";
constexpr char kEnd[] = "\x1B[F";
constexpr char kBackspace[] = "\x7F";
constexpr char kCtrlD[] = "\x04";

class LineEditing : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
    testing::write_plain_printer_codes(dir_.file("ZOLK40.DAT"));
    testing::write_dbf(dir_.file("STAFF.DBF"), {{"NAME", 'C', 8}},
                       {{gb("张三")}});
    testing::write_file(dir_.file("职工.SMP"),
                        gb("姓名  &HEAD\r\n*1      &FIELD\r\n"));
    PtyProcess::Options options;
    options.argv = testing::tova_command({"REP"});
    options.dir = dir_.path();
    options.env = {{"LC_ALL", "C.UTF-8"}, {"TERM", GetParam()}};
    tova_.emplace(options);
  }

  // Types the keys once the question is shown and the editor reads.
  void type_at(std::string_view question, const std::string& keys) {
    ASSERT_TRUE(testing::shows(*tova_, question));
    ASSERT_TRUE(tova_->wait_for_settings(testing::is_quiet_mode))
        << tova_->output();
    tova_->type(keys);
  }

  testing::ScratchDir dir_;
  std::optional<PtyProcess> tova_;
};

TEST_P(LineEditing, MovesWithinAnswersAndRemovesWholeCharacters) {
  // Home and End, and arrow keys with nothing to go to.
  type_at(
      "dBASE file name ] = [ REP.DBF ] ",
      std::string("taff") + kHome + "s" + kEnd + kUp + kDown + kRight + "\r");
  // Backspace over a Chinese character, then Left over one.
  type_at("/S] = [ 缺省时,附加在参数表文件中 ] ",
          std::string("职工工") + kBackspace + ".smp\r");
  type_at("/O] = [ staff.O ] ", std::string("单.txt") + kLeft + kLeft + kLeft +
                                    kLeft + kLeft + "名\r");
  // Ctrl-D on the empty answer: the default, and the next question on a
  // line of its own.
  type_at("[ 2 ] ", kCtrlD);
  for (int i = 0; i < 10; ++i) {
    type_at("] = [ ", "\r");
  }
  ASSERT_EQ(tova_->wait_exit(), 0) << tova_->output();
  const std::string screen = testing::screen_of(tova_->output());
  EXPECT_NE(screen.find("\r\n[打印的起始记录 START record  /B] = [ 1 ] "),
            std::string::npos)
      << tova_->output();
  // Without the "^D" that libedit shows behind the question.
  EXPECT_NE(screen.find("( 2--两维  3--多维 )  [ 2 ]   \r\n"),
            std::string::npos)
      << screen;
  const std::string parameters = testing::read_file(dir_.file("REP"));
  EXPECT_EQ(parameters.rfind(
                gb("staff.DBF\r\n/S=职工.smp/O=名单.txt/TP=2\r\n\x1A"), 0),
            0u)
      << testing::utf8(parameters);
  EXPECT_NE(testing::read_file(dir_.file("名单.TXT")).find(gb("张三")),
            std::string::npos);
}

// Ctrl-C while an answer is edited ends the run as it always did, and the
// terminal gets back the settings it had before the editor took it.
TEST_P(LineEditing, CtrlCLeavesTheTerminalAsItWas) {
  type_at("dBASE file name ] = [ REP.DBF ] ", "sta");
  ASSERT_TRUE(testing::shows(*tova_, "sta"));
  tova_->type("\x03");
  EXPECT_EQ(tova_->wait_exit(), 128 + SIGINT);
  EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                              tova_->first_settings()));
}

// A terminal that libedit knows by its capabilities, and one it knows
// nothing of.
INSTANTIATE_TEST_SUITE_P(Terminals, LineEditing,
                         ::testing::Values("xterm", "dumb"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           return std::string(p.param);
                         });

}  // namespace
}  // namespace tova
