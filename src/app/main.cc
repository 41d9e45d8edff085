// TOVA: prints the records of a dBASE table through a sample table.

#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/driver.h"
#include "dbf/table_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "platform/edit_line.h"
#include "platform/input.h"
#include "platform/line_editor.h"
#include "platform/locale_shows.h"
#include "platform/screen_line.h"
#include "platform/standard_streams.h"
#include "platform/text_file.h"
#include "run/run.h"

int main(int argc, char** argv) {
  tova::open_closed_standard_streams();
  // A spooler or console that goes away shows as a failed write, not a kill.
  signal(SIGPIPE, SIG_IGN);
  auto screen = tova::make_locale_codec();
  // The console's answer, read before the console takes the codec, is the
  // one test of a UTF-8 locale: whatever else asks follows it.
  const bool screen_is_utf8 = screen->is_utf8();
  // File names are spelt in the terminal's character set, as its texts are.
  const tova::DosNames names(screen_is_utf8 ? tova::NameSpelling::kUtf8
                                            : tova::NameSpelling::kBytes);
  // Typed answers are edited on a terminal, behind the prompt the console
  // shows on the screen line.
  tova::ScreenLine screen_line;
  const std::unique_ptr<tova::LineEditor> editor =
      tova::make_terminal_line_editor(screen_line);
  tova::StdoutConsole console(std::move(screen), &screen_line);
  tova::StdInput input(tova::make_locale_codec(), editor.get());
  tova::SystemClock clock;
  tova::TextFile text_file(names);
  tova::TableFile table_file;
  tova::Diagnostics diagnostics(tova::make_locale_codec(), STDERR_FILENO);
  tova::Run run(console, input, clock, text_file, table_file, diagnostics);
  run.system_codes_path = TOVA_SYSTEM_CODES;
  run.screen_shows_bytes =
      isatty(STDOUT_FILENO) == 1 && !tova::locale_shows_chinese(screen_is_utf8);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tova::run_tova(run, args);
}
