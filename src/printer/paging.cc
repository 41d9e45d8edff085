#include "printer/paging.h"

#include "app/run.h"

namespace tova {

void start_new_page(Run&) {}

void end_page(Run&) {}

void show_pause_hint(Run&) {}

}  // namespace tova
