// The one path of report lines to the output: left margin, trailing blanks
// removed, a line end, and in printer mode the caret escapes expanded and a
// look at the keyboard.
#pragma once

#include <span>

namespace tova {

struct Run;

// Writes the zero-terminated line held in `buffer` (edited in place, never
// beyond the buffer).
void write_line(Run& run, std::span<char> buffer);

}  // namespace tova
