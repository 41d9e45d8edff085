#include "printer/line_writer.h"

#include "app/run.h"

namespace tova {

void write_line(Run&, std::span<char>) {}

}  // namespace tova
