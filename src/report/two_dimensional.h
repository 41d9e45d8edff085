// The two-dimensional report: one table row per record between page heads
// and page bottoms, with a title at the start and a closing section.
#pragma once

namespace tova {

struct Run;

void print_two_dimensional_report(Run& run);

// Ends the run with code 21 when the template's page cannot hold its head,
// one record row and its bottom.  A template without a usable row pattern
// passes: the report itself prints its title and then ends with code 19.
void check_two_dimensional_settings(Run& run);

}  // namespace tova
