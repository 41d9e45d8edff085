// A program run on a pseudo-terminal, as a user at a terminal runs it: the
// test types bytes, waits for text on the screen, reads the terminal's
// settings and sends signals.  Every wait has a time limit, so a program that
// does not answer fails its test instead of hanging it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tova::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds kPtyTimeout = 10s;

class PtyProcess {
 public:
  struct Options {
    std::vector<std::string> argv;  // argv[0]: the program's path
    std::string dir = ".";
    // Changes to the environment as for run_process: LC_ALL is C unless set
    // here; a value of "\x01" removes the variable.
    std::map<std::string, std::string> env;
    unsigned short rows = 24;
    unsigned short columns = 80;
  };

  // Starts the program with the terminal as its standard input, output and
  // error and as its controlling terminal, in a session of its own, with
  // every signal at its default.  Throws when no terminal can be had.
  explicit PtyProcess(const Options& options);
  // Kills the program when it still runs.
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // Types the bytes as the keyboard would send them (Enter is "\r").
  void type(std::string_view keys);

  // Waits until `text` appears in the output behind the text found by the
  // previous wait; true when it did before the time ran out or the program
  // ended.
  bool wait_for(std::string_view text,
                std::chrono::milliseconds timeout = kPtyTimeout);

  // Waits until the terminal's settings satisfy `ready`, for instance until
  // the program has switched echo off.
  bool wait_for_settings(const std::function<bool(const termios&)>& ready,
                         std::chrono::milliseconds timeout = kPtyTimeout);

  // Everything shown so far, the program's output and the terminal's echo,
  // as the bytes the terminal received (line ends as CR LF).
  const std::string& output() const { return output_; }

  // The terminal's settings now, and as they were before the program
  // started.
  termios settings() const;
  const termios& first_settings() const { return first_settings_; }

  void send_signal(int signal_number);

  // Waits for the program to end: its exit code, or 128 + the signal that
  // ended it; nullopt when it still runs at the end of the time.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = kPtyTimeout);

 private:
  bool read_output(int wait_ms);
  bool reap();

  int master_ = -1;
  int slave_ = -1;  // kept open, so the output stays readable to the end
  pid_t pid_ = -1;
  termios first_settings_{};
  std::optional<int> exit_code_;
  std::string output_;
  size_t seen_ = 0;  // where the next wait_for starts looking
};

// wait_for as a test assertion: when the text does not come, the failure
// names it and shows the screen.
::testing::AssertionResult shows(
    PtyProcess& process, std::string_view text,
    std::chrono::milliseconds timeout = kPtyTimeout);

// The output as the screen shows it where a line was drawn again over
// itself: a carriage return that does not end a line starts the row anew,
// the text behind it overwriting the row byte by byte (exact for a line
// editor that draws its prompt again over the prompt shown).  Line ends stay
// CR LF.
std::string screen_of(std::string_view output);

// The modes a program puts its terminal in to read single keys: raw (no
// echo, no line editing, no signals) and quiet (no echo and no line editing
// by the terminal, signals on), which is also the mode of a line editor
// reading an answer.
bool is_raw_mode(const termios& settings);
bool is_quiet_mode(const termios& settings);

// True when the settings that a program can change by itself are the same:
// the mode flags and the control characters.
bool same_terminal_settings(const termios& a, const termios& b);

}  // namespace tova::testing
