// A whole text converted from one character set to another through iconv,
// for the few short texts (file names) that are converted once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tova {

// `text` in the character set `to`; nullopt when it holds a byte sequence
// that is no character of `from`, a character that `to` lacks, or when the C
// library cannot convert between the two.
std::optional<std::string> converted(std::string_view text, const char* to,
                                     const char* from);

}  // namespace tova
