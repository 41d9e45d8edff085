#include "report/multi_dimensional.h"

#include "app/run.h"

namespace tova {

void print_multi_dimensional_report(Run&) {}

}  // namespace tova
