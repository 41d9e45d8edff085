#include "report/two_dimensional.h"

#include "app/run.h"

namespace tova {

void print_two_dimensional_report(Run&) {}

}  // namespace tova
