// A word as a shell reads it back unchanged, for the commands that the
// program's messages hand the user to copy (a file copied into place, a
// locale set for one run).
#pragma once

#include <string>
#include <string_view>

namespace tova {

// The word itself when it holds only letters, digits and _ . / - + = : , @ %
// (and is not empty); otherwise the word in single quotes, each ' in it
// written as '\''.
std::string shell_word(std::string_view word);

}  // namespace tova
