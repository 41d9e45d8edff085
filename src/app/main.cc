// TOVA: prints the records of a dBASE table through a sample table.

#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "app/driver.h"
#include "dbf/table_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/dos_names.h"
#include "platform/input.h"
#include "platform/standard_streams.h"
#include "platform/text_file.h"
#include "run/run.h"

int main(int argc, char** argv) {
  tova::open_closed_standard_streams();
  // A spooler or console that goes away shows as a failed write, not a kill.
  signal(SIGPIPE, SIG_IGN);
  auto screen = tova::make_locale_codec();
  // File names are spelt in the terminal's character set, as its texts are.
  const tova::DosNames names(screen->is_utf8() ? tova::NameSpelling::kUtf8
                                               : tova::NameSpelling::kBytes);
  tova::StdoutConsole console(std::move(screen));
  tova::StdInput input(tova::make_locale_codec());
  tova::SystemClock clock;
  tova::TextFile text_file(names);
  tova::TableFile table_file;
  tova::Run run(console, input, clock, text_file, table_file);
  run.system_codes_path = TOVA_SYSTEM_CODES;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tova::run_tova(run, args);
}
