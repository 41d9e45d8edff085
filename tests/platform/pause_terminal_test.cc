// The program's operator pause on a UTF-8 terminal, through a pseudo-terminal
// and the stand-in spooler: its texts shown as UTF-8, single keys without
// Enter, and the terminal as it was whichever key or Ctrl-C ends the pause.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "support/dbf_writer.h"
#include "support/fake_lp.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/locale.h"
#include "support/process.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::gb;
using testing::PtyProcess;

class PauseTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::locale_available("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8";
    testing::write_plain_printer_codes(dir_.file("ZOLK40.DAT"));
    // Three records, two to a page of three lines: one pause between.
    testing::write_dbf(dir_.file("STAFF.DBF"), {{"NAME", 'C', 8}},
                       {{gb("张三")}, {gb("李四")}, {gb("王五")}});
    testing::write_file(dir_.file("STAFF.SMP"),
                        gb("姓名&HEAD\r\n*1      &FIELD\r\n"));
    testing::write_file(dir_.file("TOVA"),
                        "STAFF\r\n/S=STAFF.SMP/PL=3/PM=1\r\n\x1A");
    // The folder handed over as FAKE_LP_DIR; printed() reads the spooled bytes back from it.
    mkdir(dir_.file("spool").c_str(), 0755);
  }

  PtyProcess& start() {
    PtyProcess::Options options;
    options.argv = testing::tova_command({"TOVA/P"});
    options.dir = dir_.path();
    options.env = testing::fake_lp_environment(dir_.file("spool"));
    options.env["LC_ALL"] = "C.UTF-8";
    tova_.emplace(options);
    return *tova_;
  }

  void expect_shown(std::string_view text) {
    EXPECT_TRUE(testing::shows(*tova_, text));
  }

  // Waiting for raw mode after the texts matters: a key typed earlier could still meet the
  // terminal's line editing and echo instead of the key wait.
  void expect_the_pause() {
    expect_shown("打印过程中可用 S 键暂停.....\r\n");
    expect_shown("请注意分页 Hand the paper,please !\r\n");
    expect_shown("Q--终止打印 Quit    C--继续 Continue\r\n");
    ASSERT_TRUE(tova_->wait_for_settings(testing::is_raw_mode))
        << tova_->output();
  }

  void expect_end_with_the_terminal_restored() {
    EXPECT_EQ(tova_->wait_exit(), 0) << tova_->output();
    EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                                tova_->first_settings()));
  }

  std::string printed() const {
    return testing::read_file(dir_.file("spool/printed"));
  }

  testing::ScratchDir dir_;
  std::optional<PtyProcess> tova_;
};

TEST_F(PauseTerminal, PassesOverOtherKeysAndGoesOnWithC) {
  start();
  expect_the_pause();
  tova_->type("x\x1b[A");  // passed over, a function key among them
  tova_->type("c");
  expect_shown("打印过程中可用 S 键暂停.....\r\n");
  expect_end_with_the_terminal_restored();
  EXPECT_EQ(printed(), gb("姓名\r\n张三\r\n李四\r\n姓名\r\n王五\r\n") + "\x1A");
  EXPECT_EQ(tova_->output().find("xc"), std::string::npos);  // no echo
}

TEST_F(PauseTerminal, QuitsWithQAfterThePagesBeforeThePause) {
  start();
  expect_the_pause();
  tova_->type("q");
  expect_end_with_the_terminal_restored();
  // Only the first page is there: neither the second heading nor the closing \x1A that a finished
  // run sends.
  EXPECT_EQ(printed(), gb("姓名\r\n张三\r\n李四\r\n"));
}

// Ctrl-C at the pause ends the run by SIGINT, as at a typed answer: the
// pages handed to the spooler before the pause stay there.
TEST_F(PauseTerminal, CtrlCEndsTheRunAfterThePagesBeforeThePause) {
  start();
  expect_the_pause();
  tova_->type("\x03");
  EXPECT_EQ(tova_->wait_exit(), 128 + SIGINT) << tova_->output();
  EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                              tova_->first_settings()));
  EXPECT_EQ(printed(), gb("姓名\r\n张三\r\n李四\r\n"));
}

TEST_F(PauseTerminal, RestoresTheTerminalWhenInterruptedInThePause) {
  start();
  expect_the_pause();
  // Sent straight to the process, unlike the typed \x03 above. The exit code is then 128 plus the
  // signal number, so the helper that expects 0 does not fit and the settings are compared here.
  tova_->send_signal(SIGINT);
  EXPECT_EQ(tova_->wait_exit(), 128 + SIGINT);
  EXPECT_TRUE(testing::same_terminal_settings(tova_->settings(),
                                              tova_->first_settings()));
}

}  // namespace
}  // namespace tova
