#include "platform/interruption.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <initializer_list>

namespace tova::interruption {
namespace {

// A path the handler may remove.  `armed` is cleared before the path
// changes and set after, so the handler never sees half a path; a signal
// fence on either side keeps the compiler from moving the path's stores
// across those of `armed`, which volatile alone does not.
struct Slot {
  char path[PATH_MAX] = {};
  volatile sig_atomic_t armed = 0;
};

// The one piece of process-wide state of the program: a signal handler can
// reach nothing else.
Slot g_files[3];
struct termios g_terminal;
volatile sig_atomic_t g_terminal_saved = 0;
bool g_installed = false;

Slot& slot_of(File file) {
  switch (file) {
    case File::kParameterFile:
      return g_files[0];
    case File::kSampleTable:
      return g_files[1];
    case File::kReplacement:
      break;
  }
  return g_files[2];
}

// Only async-signal-safe calls: tcsetattr, unlink, signal, raise.
void clean_up_and_reraise(int sig) {
  if (g_terminal_saved) tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal);
  for (Slot& slot : g_files) {
    if (slot.armed) unlink(slot.path);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_handler() {
  if (g_installed) return;
  g_installed = true;
  struct sigaction action {};
  action.sa_handler = clean_up_and_reraise;
  sigemptyset(&action.sa_mask);
  // Ctrl-\ quits as Ctrl-C interrupts while printing keeps signals on; the
  // others end the program when a user, a job control or a limit sends
  // them (an abort too, which no file of the run should outlive).  A fault
  // of the program's own (SIGSEGV and the like) is the sanitizers' to
  // report, and is left alone.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGUSR2,
                  SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // keep what the caller chose
    sigaction(sig, &action, nullptr);
  }
}

}  // namespace

void remove_on_signal(File file, std::string_view path) {
  Slot& slot = slot_of(file);
  slot.armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.empty() || path.size() >= sizeof slot.path) return;
  std::copy(path.begin(), path.end(), slot.path);
  slot.path[path.size()] = '\0';
  install_handler();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  slot.armed = 1;
}

void keep(File file) {
  slot_of(file).armed = 0;
}

void restore_terminal_on_signal(const struct termios& settings) {
  if (g_terminal_saved) return;
  g_terminal = settings;
  // The handler reads the settings only once they are whole.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_terminal_saved = 1;
  install_handler();
}

const struct termios* saved_terminal() {
  return g_terminal_saved ? &g_terminal : nullptr;
}

}  // namespace tova::interruption
