/*
 * Drives a program through a pseudo-terminal: the test holds the master side, and the child gets
 * the slave side as its standard streams and controlling terminal. The waits share one pattern:
 * test the condition, read output for a few milliseconds, and test again until the deadline.
 * Reading during a wait matters, because a program blocked on a full terminal could not reach the
 * state waited for. The free functions at the end judge captured settings and output.
 */
#include "support/pty.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "support/files.h"

namespace tova::testing {
namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void open_terminal_pair(int& master, int& slave,
                        const PtyProcess::Options& options) {
  // O_NOCTTY, here and for the slave, keeps the pair from becoming the controlling terminal of the
  // test process.
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const char* name = ptsname(master);
  slave = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) throw std::runtime_error("cannot open the terminal side");
  struct winsize size {};
  size.ws_row = options.rows;
  size.ws_col = options.columns;
  // The size is set before the program starts, so its first query already gives these rows and
  // columns.
  ioctl(master, TIOCSWINSZ, &size);
  // The program must not inherit the master side. Non-blocking mode is what lets read_output drain
  // it without getting stuck.
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(master, F_SETFL, O_NONBLOCK);
}

// What a login session gives a program: its own session with the terminal as
// controlling terminal, default signal actions and no blocked signals (the
// test runner may have ignored some), and no core files.
[[noreturn]] void start_on_terminal(int slave, const PtyProcess::Options& o) {
  // Only a session leader without a controlling terminal can take one, so setsid has to come
  // before TIOCSCTTY.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
  // A slave descriptor of 0, 1 or 2 is itself one of the standard streams and must stay open.
  if (slave > 2) close(slave);
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  // The signal mask survives exec, so resetting the actions alone would leave blocked signals
  // blocked.
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct rlimit no_core {};
  setrlimit(RLIMIT_CORE, &no_core);
  exec_in_child(o.argv, o.dir, o.env);
}

}  // namespace

PtyProcess::PtyProcess(const Options& options) {
  if (options.argv.empty()) throw std::invalid_argument("no program");
  open_terminal_pair(master_, slave_, options);
  // Read before the fork, when the program cannot have changed anything yet.
  first_settings_ = settings();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    close(master_);
    start_on_terminal(slave_, options);
  }
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0 && !exit_code_) {
    kill(pid_, SIGKILL);
    int status;
    // A signal arriving in the test process can interrupt the wait; repeating it makes sure the
    // child is collected.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyProcess::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    if (n > 0) {
      keys.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      // Reading here also frees a program that is stuck writing to a full terminal and so cannot
      // take its input.
      read_output(10);  // a full input queue: let the program read
    } else {
      throw std::runtime_error("cannot type on the terminal");
    }
  }
}

// Reads what the program has written, waiting at most `wait_ms` for the
// first byte; true when something came.
bool PtyProcess::read_output(int wait_ms) {
  struct pollfd fd = {master_, POLLIN, 0};
  if (poll(&fd, 1, wait_ms) <= 0) return false;
  bool got = false;
  char chunk[4096];
  ssize_t n;
  // Drains everything available; the loop normally ends when the non-blocking read has nothing
  // more and returns -1.
  while ((n = ::read(master_, chunk, sizeof chunk)) > 0) {
    output_.append(chunk, static_cast<size_t>(n));
    got = true;
  }
  return got;
}

// True when the program has ended (its exit code then kept).
bool PtyProcess::reap() {
  if (exit_code_) return true;
  int status;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool PtyProcess::wait_for(std::string_view text,
                          std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const size_t at = output_.find(text, seen_);
    if (at != std::string::npos) {
      // Each match is used up. With output "a> b> ", a wait for "> " matches at 1 and sets seen_
      // to 3; the next one matches at 4 and sets it to 6.
      seen_ = at + text.size();
      return true;
    }
    if (Clock::now() >= deadline) return false;
    // Once the program has ended, what it wrote is all there is to read.
    if (reap() && !read_output(0)) return false;
    read_output(std::min(milliseconds_until(deadline), 20));
  }
}

bool PtyProcess::wait_for_settings(
    const std::function<bool(const termios&)>& ready,
    std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so even a timeout of zero checks the settings once.
    if (ready(settings())) return true;
    if (Clock::now() >= deadline || reap()) return false;
    read_output(std::min(milliseconds_until(deadline), 5));
  }
}

termios PtyProcess::settings() const {
  termios now{};
  // On Linux both sides of the pair share one set of settings, so asking the master shows what the
  // program set on its side.
  if (tcgetattr(master_, &now) != 0) {
    throw std::runtime_error("cannot read the terminal's settings");
  }
  return now;
}

void PtyProcess::send_signal(int signal_number) {
  if (!exit_code_) kill(pid_, signal_number);
}

std::optional<int> PtyProcess::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!reap()) {
    if (Clock::now() >= deadline) return std::nullopt;
    read_output(std::min(milliseconds_until(deadline), 10));
  }
  // Collects what the program wrote just before it ended; read_output returns false once nothing
  // is waiting.
  while (read_output(0)) {
  }
  return exit_code_;
}

::testing::AssertionResult shows(PtyProcess& process, std::string_view text,
                                 std::chrono::milliseconds timeout) {
  if (process.wait_for(text, timeout)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "missing " << ::testing::PrintToString(std::string(text))
         << " on the screen:\n"
         << process.output();
}

bool is_raw_mode(const termios& settings) {
  return (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0;
}

bool is_quiet_mode(const termios& settings) {
  return (settings.c_lflag & (ICANON | ECHO)) == 0 &&
         (settings.c_lflag & ISIG) != 0;
}

// The separate speed fields are not compared. The whole c_cc array is, so VMIN and VTIME count as
// well.
bool same_terminal_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Builds the current row with a write position that a lone CR sets back to 0. For "> ab", CR, ">
// c" the result is "> cb": the old tail stays where the new text is shorter. Other control bytes,
// a lone LF among them, are stored like text, and a last row without a line end is returned as it
// stands.
std::string screen_of(std::string_view output) {
  std::string screen;
  std::string row;
  size_t column = 0;
  for (size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    // The size check comes before the look at the next byte; a CR at the very end of the output
    // just resets the column.
    if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n') {
      screen += row + "\r\n";
      row.clear();
      column = 0;
      ++i;
    } else if (c == '\r') {
      column = 0;
    } else {
      if (column < row.size()) {
        row[column] = c;
      } else {
        row.push_back(c);
      }
      ++column;
    }
  }
  return screen + row;
}

}  // namespace tova::testing
