// The record card of the multi-dimensional report: a title, the record
// number, and an 84-byte box with a label and a value line per 67 bytes of
// every chosen field.
#pragma once

#include "sample/generated_table.h"

namespace tova {

struct Run;

// Asks for the title and the fields and draws the card's rows.
GeneratedTable build_card(Run& run);

}  // namespace tova
