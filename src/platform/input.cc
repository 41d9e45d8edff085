#include "platform/input.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/input_keys.h"
#include "platform/line_editor.h"
#include "platform/terminal.h"
#include "platform/write_all.h"

namespace tova {
namespace {

// How long an Escape, or the start of a key's bytes, may wait for the rest.
constexpr int kRestOfKeyWaitMs = 100;

// Waits until standard input can be read, at most `milliseconds` (-1: no
// limit).  False when it cannot be, in time or at all.
bool wait_readable(int milliseconds) {
  struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
  int ready;
  do {
    ready = poll(&fd, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

}  // namespace

StdInput::StdInput(std::unique_ptr<ConsoleCodec> codec, LineEditor* editor)
    : codec_(std::move(codec)),
      is_terminal_(isatty(STDIN_FILENO) == 1),
      editor_(is_terminal_ ? editor : nullptr) {}

StdInput::~StdInput() {
  end_printing();
}

// Reads what one read() call gives; false at the end of input.
bool StdInput::fill_blocking() {
  if (at_end_) return false;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n > 0) {
      pending_.append(chunk, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
        wait_readable(-1)) {
      continue;  // a descriptor left non-blocking by another program
    }
    if (n == 0 && end_is_one_answer()) return false;
    at_end_ = true;
    return false;
  }
}

// A terminal that edits lines reports Ctrl-D as the end of input and goes on
// reading after it; without line editing only a hang-up reads as an end.
bool StdInput::end_is_one_answer() const {
  if (!is_terminal_) return false;
  struct termios settings;
  return tcgetattr(STDIN_FILENO, &settings) == 0 &&
         (settings.c_lflag & ICANON) != 0;
}

// Waits at most `milliseconds` for input; false when none came.
bool StdInput::fill_within(int milliseconds) {
  if (at_end_ || !wait_readable(milliseconds)) return false;
  return fill_blocking();
}

std::optional<unsigned char> StdInput::take_byte() {
  if (pending_.empty() && !fill_blocking()) return std::nullopt;
  const auto byte = static_cast<unsigned char>(pending_.front());
  take_front(1);
  return byte;
}

// Where the next answer ends.  Bytes read while a key wait had the terminal
// raw came as they were typed: the Enter of an answer typed right behind a
// key is a CR there, which the terminal neither made a line end nor echoed.
size_t StdInput::line_end() const {
  const size_t end = pending_.find('\n');
  const size_t enter = pending_.find('\r');
  return enter < std::min(end, typed_raw_) ? enter : end;
}

// Shows an answer typed ahead during a key wait as the terminal would have
// shown it, had it been reading lines then.
void StdInput::echo_typed_ahead(std::string_view answer) const {
  struct termios settings;
  if (tcgetattr(STDIN_FILENO, &settings) != 0 ||
      (settings.c_lflag & ECHO) == 0) {
    return;
  }
  std::string shown(answer);
  shown += '\n';
  write_all(STDIN_FILENO, shown);
}

void StdInput::take_front(size_t count) {
  pending_.erase(0, count);
  typed_raw_ -= std::min(typed_raw_, count);
}

// One answer through the line editor, its bytes taken as every other read
// takes them: first what a key wait read ahead, then the terminal.
bool StdInput::edit_line(std::string& line) {
  const auto typed = editor_->edit([this] {
    const std::optional<unsigned char> byte = take_byte();
    return byte ? static_cast<int>(*byte) : -1;
  });
  if (!typed) return false;
  line = codec_->from_keyboard(*typed);
  return true;
}

bool StdInput::read_line(std::string& line) {
  line.clear();
  if (editor_ != nullptr) {
    if (line_end() == std::string::npos) return edit_line(line);
    editor_->line_ended();  // typed ahead in full, and shown below
  }
  size_t end;
  while ((end = line_end()) == std::string::npos) {
    if (!fill_blocking()) break;
  }
  if (end == std::string::npos && pending_.empty()) return false;
  std::string taken = pending_.substr(0, end);
  if (end == std::string::npos) {
    take_front(end);
  } else if (pending_[end] == '\r') {
    echo_typed_ahead(taken);
    // A terminal that sends CR LF for Enter ends the answer once.
    const bool lf_too = end + 1 < typed_raw_ && pending_[end + 1] == '\n';
    take_front(end + (lf_too ? 2 : 1));
  } else {
    take_front(end + 1);
  }
  for (char c : taken) {
    if (c != '\r') line.push_back(c);
  }
  line = codec_->from_keyboard(line);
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
  const std::optional<unsigned char> key =
      take_terminal_key(terminal::interrupt_character(before));
  terminal::apply(before);
  return key;
}

// One whole keystroke: the bytes of a sequence or character that arrive
// within a moment of each other belong to the key they began.  The
// terminal's interrupt character (Ctrl-C), which raw mode passes on as a
// byte, ends the run as it does at a typed answer: by SIGINT, whose handler
// puts the terminal back and removes the files the run has not finished.
// Where SIGINT is ignored it stays the break key, a key of value 0.
std::optional<unsigned char> StdInput::take_terminal_key(
    std::optional<unsigned char> interrupt) {
  // What is read now comes raw; it is known to lie at the front of the queue
  // behind the key when nothing else waits ahead of it.
  const bool front_is_raw = typed_raw_ == pending_.size();
  if (pending_.empty() && !fill_blocking()) return std::nullopt;
  TypedKey key = key_at_front(pending_, *codec_);
  while (!key.complete && fill_within(kRestOfKeyWaitMs)) {
    key = key_at_front(pending_, *codec_);
  }
  if (front_is_raw) typed_raw_ = pending_.size();
  const bool interrupts =
      interrupt && static_cast<unsigned char>(pending_[0]) == *interrupt;
  take_front(key.length);
  if (interrupts) {
    raise(SIGINT);
    return 0;
  }
  return key.code;
}

unsigned char StdInput::peek_key() {
  if (pending_.empty()) fill_within(0);
  if (pending_.empty()) return 0;
  if (!is_terminal_) return static_cast<unsigned char>(pending_[0]);
  TypedKey key = key_at_front(pending_, *codec_);
  if (!key.complete && fill_within(0)) key = key_at_front(pending_, *codec_);
  // A key whose bytes are not all there yet is not a key yet.
  return key.complete ? key.code : 0;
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
