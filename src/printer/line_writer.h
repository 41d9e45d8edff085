// The one path of report lines to the output: left margin, trailing blanks
// removed, a line end, and in printer mode the caret escapes expanded and a
// look at the keyboard.
//
// Escapes, in printer mode only: "^^" (the first pair) asks for a page end
// after the line; "^@" ends the line there, and right after the margin
// suppresses it; "^A".."^Z" put in the letter's printer code, with digits
// behind it turned into parameter bytes when the code has a descriptor;
// "^(n)" puts in the byte n, 0 to 255.  Anything else stays as it is.
#pragma once

#include <span>

namespace tova {

struct Run;

// Writes the zero-terminated line held in `buffer`, editing it in place and
// never beyond the buffer.  A line whose margin, line end and expansions
// would not fit is cut at the end of the buffer and still ends with its line
// end.  A buffer of fewer than two bytes holds no line: nothing happens.
void write_line(Run& run, std::span<char> buffer);

}  // namespace tova
