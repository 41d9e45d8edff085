/*
 * Throws a RunEnd holding its own copies of both texts.
 */
#include "run/run_end.h"

namespace tova {

void end_run(int code, std::string_view message, std::string_view detail) {
  throw RunEnd(code, std::string(message), std::string(detail));
}

}  // namespace tova
