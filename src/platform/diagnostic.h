// What the program says on standard error, the Linux side's own channel: a
// line in plain words that names the file and gives the system's reason,
// beside the console message of the run.
#pragma once

#include <string_view>

namespace tova {

// Writes "tova: PATH: WHAT: REASON" and a line end to standard error, REASON
// the system's text for `error` (an errno value; 0 leaves it out).  A
// standard error that cannot be written loses the line.
void say_file_error(std::string_view path, std::string_view what, int error);

}  // namespace tova
