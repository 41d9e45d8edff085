/*
 * Runs a program beside the test, connected by pipes, and builds the command that starts the
 * tested binary. After the fork the child ends in exec_in_child, while the parent collects output
 * only inside wait_for and wait_exit, which call read_output to append to output_. reap stores the
 * exit code once; send_signal and the destructor check it, so that a process id already collected
 * is not signalled.
 */
#include "support/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "support/files.h"

namespace tova::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Puts `end` of a pipe at `fd` in the child, or closes `fd`.
void arrange(int fd, Process::Stream stream, int end) {
  if (stream == Process::Stream::kPipe) {
    dup2(end, fd);
  } else if (stream == Process::Stream::kClosed) {
    close(fd);
  }
}

// Never negative, because poll takes a negative time as no limit. Part of a millisecond is cut
// off, so 0.4 ms left counts as expired.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

Process::Process(const Options& options) {
  int in_pipe[2];
  int out_pipe[2];
  // O_CLOEXEC makes the original descriptors vanish at exec; the copies made by dup2 do not
  // inherit the flag and stay open.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    // The pipes' own descriptors are above 2 and close at exec.
    arrange(STDIN_FILENO, options.in, in_pipe[0]);
    arrange(STDOUT_FILENO, options.out, out_pipe[1]);
    // Standard error uses the same pipe as standard output, so with both set to kPipe their bytes
    // arrive mixed in output_.
    arrange(STDERR_FILENO, options.err, out_pipe[1]);
    // Ignored signals stay ignored across exec, including the SIGPIPE that an earlier Process made
    // the test ignore. SIGKILL and SIGSTOP refuse the change, which does not matter here.
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    if (options.file_size_limit > 0) {
      const rlimit limit = {static_cast<rlim_t>(options.file_size_limit),
                            static_cast<rlim_t>(options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
      // Must come after the loop above, which would set the signal back to its default.
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    }
    exec_in_child(options.argv, options.dir, options.env);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  signal(SIGPIPE, SIG_IGN);
  to_child_ = in_pipe[1];
  from_child_ = out_pipe[0];
}

Process::~Process() {
  // Without a stored exit code the child has not been collected yet. SIGKILL cannot be caught, so
  // the wait after it comes to an end.
  if (!exit_code_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (to_child_ >= 0) close(to_child_);
  if (from_child_ >= 0) close(from_child_);
}

// The pipe is blocking, so this can wait until the program reads. A partial write moves on to the
// rest; when the program has closed its input, the remaining bytes are dropped without an error.
void Process::type(std::string_view bytes) {
  while (!bytes.empty() && to_child_ >= 0) {
    const ssize_t n = write(to_child_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void Process::close_input() {
  if (to_child_ >= 0) close(to_child_);
  to_child_ = -1;
}

bool Process::read_output(int wait_ms) {
  if (from_child_ < 0) return false;
  pollfd fd = {from_child_, POLLIN, 0};
  const int ready = poll(&fd, 1, wait_ms);
  // A timeout or an interrupted poll returns true, meaning only that the output has not ended.
  // Callers cannot take true as a sign of new bytes.
  if (ready <= 0) return ready == 0 || errno == EINTR;
  char chunk[4096];
  const ssize_t n = read(from_child_, chunk, sizeof chunk);
  if (n <= 0) {
    close(from_child_);
    from_child_ = -1;
    return false;
  }
  output_.append(chunk, static_cast<size_t>(n));
  return true;
}

bool Process::wait_for(std::string_view text,
                       std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The whole of output_ is searched each time, so text found by an earlier wait matches again at
  // once.
  while (output_.find(text) == std::string::npos) {
    if (remaining_ms(deadline) == 0) return false;
    // Waits in slices of at most 50 ms: with 120 ms left it polls for 50, then searches again.
    if (!read_output(std::min(remaining_ms(deadline), 50))) {
      if (from_child_ < 0) return output_.find(text) != std::string::npos;
    }
  }
  return true;
}

void Process::send_signal(int signal_number) {
  if (!exit_code_) kill(pid_, signal_number);
}

bool Process::reap() {
  if (exit_code_) return true;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the program still runs. A process can be collected only
  // once, hence the early return above.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

std::optional<int> Process::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!reap()) {
    if (remaining_ms(deadline) == 0) return std::nullopt;
    if (from_child_ >= 0) {
      // Reading goes on during the wait, since a program blocked on a full pipe would never exit.
      read_output(std::min(remaining_ms(deadline), 20));
    } else {
      usleep(10000);
    }
  }
  // The pipe can still hold output after the exit, so it is read up to its end.
  while (from_child_ >= 0 && read_output(0)) {
  }
  return exit_code_;
}

namespace {

// The wrapper's program as a path, found on the tests' own PATH: a test may
// give the run a PATH of its own that does not hold it.
std::string program_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry means the current directory: in ":/bin" the first candidate is "./" and
    // the name.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return name;
}

}  // namespace

std::vector<std::string> tova_command(const std::vector<std::string>& args) {
  std::vector<std::string> argv;
  // A wrapper "check -q" gives the path of check, "-q", the binary, then `args`. With only blanks
  // in the variable, the binary comes first.
  if (const char* wrapper = getenv("TOVA_TEST_WRAPPER")) {
    std::istringstream words(wrapper);
    for (std::string word; words >> word;) argv.push_back(word);
    if (!argv.empty()) argv[0] = program_path(argv[0]);
  }
  argv.push_back(TOVA_BINARY);
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::chrono::milliseconds tova_time_limit() {
  const char* wrapper = getenv("TOVA_TEST_WRAPPER");
  return wrapper != nullptr && *wrapper != '\0' ? 120s : 10s;
}

}  // namespace tova::testing
