/*
 * Ends a run by exception, after printing the message if there is one.
 */
#include "app/run_end.h"

#include "app/run.h"
#include "text/console_text.h"

namespace tova {

void end_run(Run& run, int code, std::string_view message) {
  if (!message.empty()) print_line(run, message);
  throw RunEnd(code);
}

}  // namespace tova
