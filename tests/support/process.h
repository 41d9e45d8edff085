// A program started with its standard streams as a test arranges them: each
// of descriptors 0, 1 and 2 a pipe to the test or closed, and the program
// left running while the test watches its output, types into it, sends it
// signals or waits for it with a time limit.  Used where a run must be
// interrupted, or started the way cron jobs and daemons start programs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tova::testing {

using namespace std::chrono_literals;

class Process {
 public:
  enum class Stream { kPipe, kClosed, kInherited };
  struct Options {
    std::vector<std::string> argv;  // argv[0]: the program's path
    std::string dir = ".";
    // Changes to the environment as for run_process.
    std::map<std::string, std::string> env;
    Stream in = Stream::kPipe;
    Stream out = Stream::kPipe;
    Stream err = Stream::kInherited;
    // A limit on the size of every file the program writes (RLIMIT_FSIZE);
    // 0 for none.  A write past it fails with EFBIG.
    off_t file_size_limit = 0;
  };

  explicit Process(const Options& options);
  // Kills the program when it still runs.
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Writes to the program's standard input (a pipe).
  void type(std::string_view bytes);
  void close_input();

  // Waits until `text` shows in the standard output read so far; true when
  // it came before the time ran out or the output ended.
  bool wait_for(std::string_view text, std::chrono::milliseconds timeout);
  const std::string& output() const { return output_; }

  void send_signal(int signal_number);

  // Waits for the end of the program, reading its output meanwhile: its exit
  // code or 128 + the signal that ended it; nullopt when it still runs at
  // the end of the time.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout);

 private:
  bool read_output(int wait_ms);
  bool reap();

  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::optional<int> exit_code_;
  std::string output_;
};

// The command that starts the built tova with `args`: the program itself,
// or, when TOVA_TEST_WRAPPER names one (a command and its options, separated
// by blanks, such as a memory checker), the program under it.
std::vector<std::string> tova_command(const std::vector<std::string>& args);

// How long a test waits for a run of the built program that should end by
// itself: longer under a wrapper, which slows the program down many times.
std::chrono::milliseconds tova_time_limit();

}  // namespace tova::testing
