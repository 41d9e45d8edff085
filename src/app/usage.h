// The short help and the version line that `tova --help` and
// `tova --version` print without reading any file.
#pragma once

#include <string>
#include <vector>

namespace tova {

struct Run;

// Prints the help or the version when the first argument asks for one and
// returns true; returns false for every other command line.
bool answer_help_request(Run& run, const std::vector<std::string>& args);

}  // namespace tova
