#include "run/run_end.h"

namespace tova {

void end_run(int code, std::string_view message) {
  throw RunEnd(code, std::string(message));
}

}  // namespace tova
