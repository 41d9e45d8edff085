// The short help and the version line that `tova --help` and
// `tova --version` print without reading any file.
#pragma once

#include <string>
#include <vector>

namespace tova {

class Console;

// Prints the help or the version when the first argument asks for one and
// returns true; returns false for every other command line.
bool answer_help_request(Console& console,
                         const std::vector<std::string>& args);

}  // namespace tova
