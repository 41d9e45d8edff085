#include "platform/input.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "platform/console_codec.h"
#include "platform/terminal.h"

namespace tova {
namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kCtrlC = 3;
// How long an Escape may wait for the rest of a function key's sequence.
constexpr int kEscapeWaitMs = 100;

}  // namespace

StdInput::StdInput(std::unique_ptr<ConsoleCodec> codec)
    : codec_(std::move(codec)), is_terminal_(isatty(STDIN_FILENO) == 1) {}

StdInput::~StdInput() {
  end_printing();
}

// Reads what one read() call gives; false at the end of input.
bool StdInput::fill_blocking() {
  if (at_end_) return false;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      at_end_ = true;
      return false;
    }
    pending_.append(chunk, static_cast<size_t>(n));
    return true;
  }
}

// Waits at most `milliseconds` for input; false when none came.
bool StdInput::fill_within(int milliseconds) {
  if (at_end_) return false;
  struct pollfd fd {
    STDIN_FILENO, POLLIN, 0
  };
  int ready;
  do {
    ready = poll(&fd, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return false;
  return fill_blocking();
}

void StdInput::fill_available() {
  if (pending_.empty()) fill_within(0);
}

std::optional<unsigned char> StdInput::take_byte() {
  if (pending_.empty() && !fill_blocking()) return std::nullopt;
  const auto byte = static_cast<unsigned char>(pending_.front());
  pending_.erase(0, 1);
  return byte;
}

bool StdInput::read_line(std::string& line) {
  line.clear();
  size_t end;
  while ((end = pending_.find('\n')) == std::string::npos) {
    if (!fill_blocking()) break;
  }
  if (end == std::string::npos && pending_.empty()) return false;
  std::string taken = pending_.substr(0, end);
  pending_.erase(0, end == std::string::npos ? end : end + 1);
  for (char c : taken) {
    if (c != '\r') line.push_back(c);
  }
  if (is_terminal_) line = codec_->from_keyboard(line);
  return true;
}

std::optional<unsigned char> StdInput::wait_key() {
  if (!is_terminal_) return take_byte();
  return wait_terminal_key();
}

std::optional<unsigned char> StdInput::wait_terminal_key() {
  struct termios before;
  if (!terminal::current(before)) return take_byte();
  terminal::apply(terminal::raw_from(before));
  std::optional<unsigned char> key = take_byte();
  if (key == kCtrlC) {
    key = 0;  // the break key is a key like any other here
  } else if (key == kEscape) {
    if (pending_.empty()) fill_within(kEscapeWaitMs);
    if (!pending_.empty() && (pending_[0] == '[' || pending_[0] == 'O')) {
      skip_escape_sequence();
      key = 0;
    }
  }
  terminal::apply(before);
  return key;
}

// Takes the rest of an "ESC [" or "ESC O" sequence, the ESC already taken.
void StdInput::skip_escape_sequence() {
  const char introducer = pending_[0];
  pending_.erase(0, 1);
  for (;;) {
    if (pending_.empty() && !fill_within(kEscapeWaitMs)) return;
    const auto byte = static_cast<unsigned char>(pending_[0]);
    pending_.erase(0, 1);
    // "ESC O" is followed by one letter; "ESC [" by parameters up to a final
    // byte from '@' to '~'.
    if (introducer == 'O' || (byte >= 0x40 && byte <= 0x7E)) return;
  }
}

unsigned char StdInput::peek_key() {
  fill_available();
  if (pending_.empty()) return 0;
  const auto byte = static_cast<unsigned char>(pending_[0]);
  if (is_terminal_ && byte == kEscape) return 0;  // a function key
  return byte;
}

void StdInput::begin_printing() {
  if (!is_terminal_ || printing_) return;
  struct termios settings;
  if (!terminal::current(settings)) return;
  terminal::apply(terminal::printing_from(settings));
  printing_ = true;
}

void StdInput::end_printing() {
  if (!printing_) return;
  terminal::restore();
  printing_ = false;
}

}  // namespace tova
