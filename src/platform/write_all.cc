#include "platform/write_all.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace tova {
namespace {

// Keeps SIGPIPE blocked while it lives, so that a write to a pipe whose
// reader has gone fails with EPIPE instead of ending the program.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~PipeSignalBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

  // Takes the SIGPIPE that a failed write raised, before the old mask
  // comes back.
  void take_pending() {
    const struct timespec no_wait {};
    sigtimedwait(&pipe_, nullptr, &no_wait);
  }
  PipeSignalBlocked(const PipeSignalBlocked&) = delete;
  PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

 private:
  sigset_t pipe_;
  sigset_t before_;
};

bool wait_writable(int fd) {
  struct pollfd writable = {fd, POLLOUT, 0};
  return poll(&writable, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
  PipeSignalBlocked blocked;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
        wait_writable(fd)) {
      continue;
    }
    if (n < 0 && errno == EPIPE) blocked.take_pending();
    return false;
  }
  return true;
}

}  // namespace tova
