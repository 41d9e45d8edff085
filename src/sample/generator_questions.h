// The operator's questions that both sample-table generators ask: whether to
// print a field, and the report's title.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tova {

struct Run;

// Prints `head`, the field name and `tail` and reads a key.  'N' is echoed
// as the line "N" and gives false; any other key gives true, and the caller
// echoes the "Y".  A question asked again after a refusal counts as 'N' once
// the input has ended, since no further answer could change the outcome.
bool wants_field(Run& run, std::string_view head, std::string_view name,
                 std::string_view tail, bool asked_again);

// Asks for the title (read into work_line).  An answer shorter than 2 bytes
// gives the table's name followed by `default_tail`.  The title is cut to at
// most `width` bytes of whole characters.
std::string ask_title(Run& run, std::string_view default_tail, size_t width);

}  // namespace tova
