// The real keyboard, through a pseudo-terminal: the key probe stands in for
// the program's key waits, printing phase and operator pause.

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/pty.h"

namespace tova {
namespace {

using testing::PtyProcess;

class KeyboardTerminal : public ::testing::Test {
 protected:
  // The probe with its steps; a first step that is a path starts that
  // program instead, with the rest as its arguments.
  PtyProcess& start(std::vector<std::string> steps) {
    if (steps.front().front() != '/') {
      steps.insert(steps.begin(), TOVA_KEY_PROBE);
    }
    PtyProcess::Options options;
    options.argv = std::move(steps);
    options.dir = dir_.path();
    probe_.emplace(options);
    return *probe_;
  }

  // Types the keys once the probe waits for a key without echo.
  void type_in_key_wait(std::string_view keys) {
    ASSERT_TRUE(probe_->wait_for_settings(testing::is_raw_mode))
        << probe_->output();
    probe_->type(keys);
  }

  void expect_shown(std::string_view text) {
    EXPECT_TRUE(testing::shows(*probe_, text));
  }

  void expect_end(int code) {
    EXPECT_EQ(probe_->wait_exit(), code) << probe_->output();
    EXPECT_TRUE(testing::same_terminal_settings(probe_->settings(),
                                                probe_->first_settings()));
  }

  testing::ScratchDir dir_;
  std::optional<PtyProcess> probe_;
};

TEST_F(KeyboardTerminal, ReadsSingleKeysWithoutEnterOrEcho) {
  start({"key", "key", "key"});
  type_in_key_wait("q");
  expect_shown("key=81\r\n");
  type_in_key_wait("Q");
  expect_shown("key=81\r\n");
  type_in_key_wait("\r");
  expect_shown("key=13\r\n");
  expect_end(0);
  EXPECT_EQ(probe_->output(), "key=81\r\nkey=81\r\nkey=13\r\ndone\r\n");
}

TEST_F(KeyboardTerminal, KeepsKeysTypedAheadInOrder) {
  start({"key", "key", "key"});
  type_in_key_wait("ab\x1b[A");
  expect_shown("key=65\r\nkey=66\r\nkey=0\r\ndone\r\n");
  expect_end(0);
}

// Ctrl-C at a key wait ends the run as at a typed answer, by SIGINT, in a
// key wait of its own and in the operator pause alike; the terminal is put
// back.
TEST_F(KeyboardTerminal, CtrlCAtAKeyWaitEndsTheRun) {
  for (const std::vector<std::string>& steps :
       {std::vector<std::string>{"key", "key"},
        std::vector<std::string>{"begin", "pause", "end"}}) {
    SCOPED_TRACE(steps.front());
    start(steps);
    type_in_key_wait("\x03");
    expect_end(128 + SIGINT);
    EXPECT_EQ(probe_->output().find("key="), std::string::npos);
    EXPECT_EQ(probe_->output().find("printed"), std::string::npos);
  }
}

// Where SIGINT is ignored, Ctrl-C stays the break key, a key of value 0.
TEST_F(KeyboardTerminal, CtrlCIsTheBreakKeyWhereSigintIsIgnored) {
  start({"/bin/sh", "-c", "trap '' INT; exec \"$0\" key key", TOVA_KEY_PROBE});
  type_in_key_wait("\x03");
  expect_shown("key=0\r\n");
  type_in_key_wait("x");
  expect_shown("key=88\r\ndone\r\n");
  expect_end(0);
}

TEST_F(KeyboardTerminal, ReadsAFunctionKeyAsOneKeyWithoutCode) {
  const std::vector<std::string> keys = {
      "\x1b[A",  "\x1b[B",  "\x1bOP",    "\x1bOS", "\x1b[15~",
      "\x1b[2~", "\x1b[[A", "\x1b[1;5C", "\x1b[H",
  };
  start(std::vector<std::string>(2 * keys.size(), "key"));
  for (const std::string& key : keys) {
    SCOPED_TRACE(::testing::PrintToString(key));
    type_in_key_wait(key);
    expect_shown("key=0\r\n");
    type_in_key_wait("x");
    expect_shown("key=88\r\n");
  }
  expect_end(0);
}

TEST_F(KeyboardTerminal, ReadsEscapeAloneAsTwentySevenAfterAMoment) {
  start({"key", "key"});
  type_in_key_wait("\x1b");
  expect_shown("key=27\r\n");
  type_in_key_wait("x");
  expect_shown("key=88\r\n");
  expect_end(0);
}

TEST_F(KeyboardTerminal, LeavesKeysTypedDuringPrintingQueuedForThePause) {
  start({"begin", "peek", "peek", "pause", "key", "key", "end"});
  ASSERT_TRUE(probe_->wait_for_settings(testing::is_quiet_mode))
      << probe_->output();
  probe_->type("sxc\x1bOPy");
  expect_shown("peek=115\r\npeek=115\r\n");  // seen, and still waiting
  expect_shown("go on\r\n");                 // s and x passed over, c
  expect_shown("key=0\r\nkey=89\r\nprinted\r\ndone\r\n");
  expect_end(0);
  EXPECT_EQ(probe_->output().find("sx"), std::string::npos);  // no echo
}

// Keys typed while the program is busy are still there when it waits.
TEST_F(KeyboardTerminal, KeepsKeysTypedBeforeTheKeyWaitBegins) {
  start({"begin", "sleep=300", "key", "key", "end"});
  ASSERT_TRUE(probe_->wait_for("sleeping\r\n"));
  probe_->type("\x1b[Ac");
  expect_shown("key=0\r\nkey=67\r\n");
  expect_end(0);
}

// An answer typed right behind a key, while the terminal was still raw for
// the key wait: its Enter came as a CR that the terminal neither turned into
// a line end nor echoed.
TEST_F(KeyboardTerminal, TakesAnAnswerTypedAheadOfItsQuestionDuringAKeyWait) {
  start({"key", "line", "key", "line", "line"});
  type_in_key_wait("y8\r");
  expect_shown("key=89\r\n8\r\nline=38\r\n");
  // A terminal that sends CR LF for Enter still ends the answer only once.
  type_in_key_wait("xab\r\n");
  expect_shown("key=88\r\nab\r\nline=6162\r\n");
  probe_->type("c\r");
  expect_shown("line=63\r\ndone\r\n");
  expect_end(0);
}

TEST_F(KeyboardTerminal, PassesOverOtherKeysInThePause) {
  start({"begin", "pause", "pause", "end"});
  type_in_key_wait("\x1b[A");
  type_in_key_wait("C");
  expect_shown("go on\r\n");
  type_in_key_wait("q");
  expect_shown("quit\r\n");
  expect_end(0);
  EXPECT_EQ(probe_->output().find("printed"), std::string::npos);
}

TEST_F(KeyboardTerminal, GoesOnReadingAfterCtrlDEndsAnAnswer) {
  start({"line", "key", "line"});
  ASSERT_TRUE(probe_->wait_for_settings(
      [](const termios& t) { return (t.c_lflag & ICANON) != 0; }));
  probe_->type("\x04");
  expect_shown("line=\r\n");
  type_in_key_wait("x");
  expect_shown("key=88\r\n");
  probe_->type("abc\r");
  expect_shown("line=616263\r\ndone\r\n");
  expect_end(0);
}

TEST_F(KeyboardTerminal, RestoresTheTerminalOnEveryWayOut) {
  struct WayOut {
    const char* name;
    std::vector<std::string> steps;
    const char* keys;  // typed while printing
    int signal;        // sent while printing
    int exit_code;
  };
  const WayOut ways[] = {
      {"the end", {"begin", "end"}, "", 0, 0},
      {"the end without end_printing", {"begin"}, "", 0, 0},
      {"Q in the pause", {"begin", "pause"}, "q", 0, 0},
      {"exit()", {"begin", "sleep=100", "exit"}, "", 0, 0},
      {"Ctrl-C", {"begin", "peek"}, "\x03", 0, 128 + SIGINT},
      {"Ctrl-\\", {"begin", "peek"}, "\x1c", 0, 128 + SIGQUIT},
      {"SIGTERM", {"begin", "peek"}, "", SIGTERM, 128 + SIGTERM},
      {"SIGHUP", {"begin", "peek"}, "", SIGHUP, 128 + SIGHUP},
      {"SIGINT in a key wait", {"begin", "key"}, "", SIGINT, 128 + SIGINT},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    start(way.steps);
    ASSERT_TRUE(probe_->wait_for("printing\r\n")) << probe_->output();
    if (way.steps.back() == "key" || way.steps.back() == "pause") {
      ASSERT_TRUE(probe_->wait_for_settings(testing::is_raw_mode));
    }
    probe_->type(way.keys);
    if (way.signal != 0) probe_->send_signal(way.signal);
    expect_end(way.exit_code);
  }
}

}  // namespace
}  // namespace tova
