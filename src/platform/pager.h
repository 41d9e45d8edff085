// Showing a long text through a pager on the terminal: the command in
// $PAGER, else less, else more, each started directly, never through a shell.
#pragma once

#include <optional>
#include <string_view>

namespace tova {

// Hands the text to the first pager that starts (the words of $PAGER, split
// at blanks and tabs, then "less" and "more") and waits for it to end.
// True when it ended well, false when it failed; nullopt when no pager could
// be started, so that the caller shows the text itself.
std::optional<bool> show_in_pager(std::string_view text);

}  // namespace tova
