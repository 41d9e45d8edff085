#include "platform/terminal.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <initializer_list>

namespace tova::terminal {
namespace {

// The one piece of process-wide state of the program: a signal handler can
// reach nothing else.
struct termios g_original;
volatile sig_atomic_t g_saved = 0;

void restore_and_reraise(int sig) {
  if (g_saved) tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_handlers() {
  struct sigaction action {};
  action.sa_handler = restore_and_reraise;
  sigemptyset(&action.sa_mask);
  // Ctrl-\ quits as Ctrl-C interrupts while printing keeps signals on.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what the caller chose
    sigaction(sig, &action, nullptr);
  }
  atexit(restore);
}

}  // namespace

bool current(struct termios& settings) {
  if (tcgetattr(STDIN_FILENO, &settings) != 0) return false;
  if (!g_saved) {
    g_original = settings;
    g_saved = 1;
    install_handlers();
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

void restore() {
  if (g_saved) tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
}

}  // namespace tova::terminal
