// The two-dimensional report: one table row per record between page heads
// and page bottoms, with a title at the start and a closing section.
#pragma once

namespace tova {

struct Run;

void print_two_dimensional_report(Run& run);

}  // namespace tova
