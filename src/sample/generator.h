// Building a sample table from the table's field list when there is none:
// a box-drawn grid for the two-dimensional report, a record card otherwise.
#pragma once

#include <functional>

namespace tova {

struct Run;

// Asks which fields to print, writes the table to run.text_file, fills
// run.templ and asks whether to go on printing (N ends the run with code 0).
// `check_written`, when given, runs once the table is written and before the
// question, so that a table that did not reach its file ends the run there.
void generate_sample_table(Run& run,
                           const std::function<void()>& check_written = {});

}  // namespace tova
