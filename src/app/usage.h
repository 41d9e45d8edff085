// The short help and the version line that `tova --help` and
// `tova --version` print without reading any file, and the refusal of an
// option the program does not know.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tova {

class Console;

// Prints the help or the version when the first argument asks for one and
// returns true; returns false for every other command line.
bool answer_help_request(Console& console,
                         const std::vector<std::string>& args);

// The first argument when it looks like an option ("-" in front) and is none
// of the help and version requests: a parameter file is never named so, and
// taking it for one would start the dialog for a file "-V".  Only the first
// argument names a file; the later ones are looked at for "/P" alone.
std::optional<std::string> unknown_option(const std::vector<std::string>& args);

// The refusal of such an option, with the usage, as standard error shows it.
std::string bad_usage_text(const std::string& option);

// The refusal of a range of pages that is none (`problem` says why), with
// the usage, as standard error shows it.
std::string bad_page_range_text(const std::string& problem);

}  // namespace tova
