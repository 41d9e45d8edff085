#include "platform/edit_line.h"

#include <dlfcn.h>
#include <editline/readline.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <string>

#include "platform/screen_line.h"
#include "platform/terminal.h"
#include "platform/write_all.h"

namespace tova {
namespace {

constexpr int kDefaultColumns = 80;
constexpr int kReplacementChar = 0xFFFD;
// Blanks as wide as the "^D" that libedit shows for Ctrl-D.
constexpr char kOverShownCtrlD[] = "  ";

// Where the answer being read takes its bytes from.  libedit's readline
// interface calls back for each character without any argument of ours, so
// the source is reachable through `g_reading`, which is set only while one
// readline call runs (ReadingFrom).
struct ByteSource {
  const std::function<int()>* next_byte;
  bool ended = false;
};
ByteSource* g_reading = nullptr;

class ReadingFrom {
 public:
  explicit ReadingFrom(ByteSource& source) { g_reading = &source; }
  ~ReadingFrom() { g_reading = nullptr; }
  ReadingFrom(const ReadingFrom&) = delete;
  ReadingFrom& operator=(const ReadingFrom&) = delete;
};

// One typed character for libedit, which takes what this returns as a wide
// character: the bytes of a multibyte character are put together here.
int next_typed_char(FILE* /*unused*/) {
  if (g_reading == nullptr) return -1;
  mbstate_t state{};
  for (;;) {
    const int byte = (*g_reading->next_byte)();
    if (byte < 0) {
      g_reading->ended = true;
      return -1;
    }
    const char c = static_cast<char>(byte);
    wchar_t wide = 0;
    const size_t n = mbrtowc(&wide, &c, 1, &state);
    if (n == static_cast<size_t>(-2)) continue;
    if (n == static_cast<size_t>(-1)) return kReplacementChar;
    return static_cast<int>(wide);
  }
}

int terminal_columns() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    return kDefaultColumns;
  }
  return size.ws_col;
}

// The part of `text` that stands on the terminal's last row when the text
// is shown from the start of a row and wraps at `columns`.
std::string last_row(const std::string& text, int columns) {
  size_t row_start = 0;
  int column = 0;
  mbstate_t state{};
  size_t at = 0;
  while (at < text.size()) {
    wchar_t wide = 0;
    size_t n = mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2) ||
        n == 0) {
      n = 1;
      wide = L'?';
      state = mbstate_t{};
    }
    const int width = wcwidth(wide) < 0 ? 0 : wcwidth(wide);
    if (column + width > columns) {
      row_start = at;
      column = 0;
    }
    column += width;
    at += n;
  }
  return text.substr(row_start);
}

// libedit's readline interface, opened when the first answer is read at a
// terminal: a run that reads no answer there (a piped run, a report
// printed from an existing parameter file) never maps the library and the
// ones behind it.  Its header gives the types; the names are looked up.
struct Libedit {
  decltype(&::readline) readline = nullptr;
  decltype(&::rl_initialize) initialize = nullptr;
  decltype(&::rl_readline_name) readline_name = nullptr;
  decltype(&::rl_instream) instream = nullptr;
  decltype(&::rl_outstream) outstream = nullptr;
  decltype(&::rl_catch_signals) catch_signals = nullptr;
  decltype(&::rl_catch_sigwinch) catch_sigwinch = nullptr;
  decltype(&::rl_inhibit_completion) inhibit_completion = nullptr;
  decltype(&::rl_getc_function) getc_function = nullptr;

  // False when the library or one of its names cannot be had: the terminal
  // then reads lines itself, as without an editor.
  bool open() {
    // Never closed: the library keeps its state to the end of the process.
    void* library = dlopen(TOVA_LIBEDIT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return false;
    return find(library, "readline", readline) &&
           find(library, "rl_initialize", initialize) &&
           find(library, "rl_readline_name", readline_name) &&
           find(library, "rl_instream", instream) &&
           find(library, "rl_outstream", outstream) &&
           find(library, "rl_catch_signals", catch_signals) &&
           find(library, "rl_catch_sigwinch", catch_sigwinch) &&
           find(library, "rl_inhibit_completion", inhibit_completion) &&
           find(library, "rl_getc_function", getc_function);
  }

 private:
  template <typename Pointer>
  static bool find(void* library, const char* name, Pointer& pointer) {
    pointer = reinterpret_cast<Pointer>(dlsym(library, name));
    return pointer != nullptr;
  }
};

class LibeditLineEditor : public LineEditor {
 public:
  LibeditLineEditor(ScreenLine& screen, const Libedit& libedit)
      : screen_(screen), libedit_(libedit) {
    *libedit_.readline_name = "tova";
    *libedit_.instream = stdin;
    *libedit_.outstream = stdout;
    // The program's own handlers put the terminal back on a signal.
    *libedit_.catch_signals = 0;
    *libedit_.catch_sigwinch = 0;
    *libedit_.inhibit_completion = 1;
    *libedit_.getc_function = next_typed_char;
    // Set up now, not when the first question is already on the screen.
    libedit_.initialize();
  }

  std::optional<std::string> edit(
      const std::function<int()>& next_byte) override {
    // The settings before libedit's are the ones a signal puts back.
    struct termios settings;
    terminal::current(settings);
    // libedit draws the line from its start, the prompt first: the prompt
    // already shown is drawn again over itself.
    const std::string prompt = last_row(screen_.text(), terminal_columns());
    write_all(STDOUT_FILENO, "\r");
    ByteSource source{&next_byte};
    char* line = nullptr;
    {
      const ReadingFrom reading(source);
      line = libedit_.readline(prompt.c_str());
    }
    screen_.clear();
    if (line == nullptr) {
      // Ctrl-D on an empty answer, which libedit shows as "^D" behind the
      // question: the question is drawn again with blanks over it (no
      // escape sequence, which a dumb terminal would show), and the next
      // one goes on a line of its own.
      if (!source.ended) {
        write_all(STDOUT_FILENO, "\r" + prompt + kOverShownCtrlD + "\n");
      }
      return std::nullopt;
    }
    std::string answer(line);
    free(line);  // readline hands over memory of malloc
    return answer;
  }

  void line_ended() override { screen_.clear(); }

 private:
  ScreenLine& screen_;
  Libedit libedit_;
};

}  // namespace

std::unique_ptr<LineEditor> make_terminal_line_editor(ScreenLine& screen) {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) return nullptr;
  if (MB_CUR_MAX <= 1) return nullptr;
  Libedit libedit;
  if (!libedit.open()) return nullptr;
  return std::make_unique<LibeditLineEditor>(screen, libedit);
}

}  // namespace tova
