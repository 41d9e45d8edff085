// A command line held in one text (an environment variable of options)
// split into its words as a shell would split it, without anything else a
// shell does: blanks separate words, quotes and backslashes keep blanks in
// a word ('a b', "a b", a\ b), and nothing is expanded or run ($HOME, `x`,
// * stay as they are).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

// The words of `text`; nothing, with the reason in `error`, when a quote is
// not closed or the text ends in a lone backslash.
std::optional<std::vector<std::string>> split_command_words(
    std::string_view text, std::string& error);

}  // namespace tova
