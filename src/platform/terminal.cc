/*
 * Reads and changes the terminal modes of standard input. The first successful current() hands its
 * settings to the interruption module and registers restore() with atexit. raw_from() and
 * printing_from() only derive changed copies, which take effect through apply().
 */
#include "platform/terminal.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/interruption.h"

namespace tova::terminal {

bool current(struct termios& settings) {
  if (tcgetattr(STDIN_FILENO, &settings) != 0) return false;
  if (interruption::saved_terminal() == nullptr) {
    interruption::restore_terminal_on_signal(settings);
    atexit(restore);
  }
  return true;
}

void apply(const struct termios& settings) {
  tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

struct termios raw_from(const struct termios& settings) {
  struct termios raw = settings;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  // A read now waits without a time limit until at least one byte has come.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

struct termios printing_from(const struct termios& settings) {
  struct termios quiet = settings;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  quiet.c_lflag |= ISIG;
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  return quiet;
}

std::optional<unsigned char> interrupt_character(
    const struct termios& settings) {
  const cc_t character = settings.c_cc[VINTR];
  // With ISIG off or the character disabled, no typed byte raises SIGINT.
  if ((settings.c_lflag & ISIG) == 0 || character == _POSIX_VDISABLE) {
    return std::nullopt;
  }
  return static_cast<unsigned char>(character);
}

void restore() {
  if (const struct termios* saved = interruption::saved_terminal()) {
    tcsetattr(STDIN_FILENO, TCSANOW, saved);
  }
}

}  // namespace tova::terminal
