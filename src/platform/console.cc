#include "platform/console.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "platform/console_codec.h"

namespace tova {

StdoutConsole::StdoutConsole(std::unique_ptr<ConsoleCodec> codec)
    : codec_(std::move(codec)) {}

StdoutConsole::~StdoutConsole() {
  write_all(STDOUT_FILENO, codec_->finish_screen());
}

void StdoutConsole::write(std::string_view bytes) {
  // A console that cannot be written is not an error of the run.
  write_all(STDOUT_FILENO, codec_->to_screen(bytes));
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd writable = {fd, POLLOUT, 0};
      if (poll(&writable, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return false;
  }
  return true;
}

}  // namespace tova
