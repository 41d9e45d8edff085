// The grid sample table of the two-dimensional report: a box with a heading
// and a field row, one column per chosen field, and the section tags.
#pragma once

#include "sample/generated_table.h"

namespace tova {

struct Run;

// Asks for the columns and the title and draws the twelve rows.
GeneratedTable build_grid(Run& run);

}  // namespace tova
