// The multi-dimensional report: the whole template printed once per record
// group, its placeholders filled from the group's records.
#pragma once

namespace tova {

struct Run;

void print_multi_dimensional_report(Run& run);

}  // namespace tova
