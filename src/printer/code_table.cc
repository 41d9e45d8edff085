#include "printer/code_table.h"

#include "app/run.h"

namespace tova {

void load_printer_codes(Run&) {}

}  // namespace tova
