#include "app/dialog.h"

#include "app/run.h"

namespace tova {

void run_parameter_dialog(Run&) {}

}  // namespace tova
