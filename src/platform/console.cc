#include "platform/console.h"

#include <errno.h>
#include <unistd.h>

#include <string>

#include "platform/console_codec.h"

namespace tova {

StdoutConsole::StdoutConsole(std::unique_ptr<ConsoleCodec> codec)
    : codec_(std::move(codec)) {}

StdoutConsole::~StdoutConsole() = default;

void StdoutConsole::write(std::string_view bytes) {
  const std::string shown = codec_->to_screen(bytes);
  const char* p = shown.data();
  size_t left = shown.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a console that cannot be written is not an error
    p += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace tova
