// TOVA: prints the records of a dBASE table through a sample table.

#include <signal.h>

#include <string>
#include <vector>

#include "app/driver.h"
#include "dbf/table_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/input.h"
#include "platform/standard_streams.h"
#include "platform/text_file.h"
#include "run/run.h"

int main(int argc, char** argv) {
  tova::open_closed_standard_streams();
  // A spooler or console that goes away shows as a failed write, not a kill.
  signal(SIGPIPE, SIG_IGN);
  tova::StdoutConsole console(tova::make_locale_codec());
  tova::StdInput input(tova::make_locale_codec());
  tova::SystemClock clock;
  tova::TextFile text_file;
  tova::TableFile table_file;
  tova::Run run(console, input, clock, text_file, table_file);
  run.system_codes_path = TOVA_SYSTEM_CODES;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tova::run_tova(run, args);
}
