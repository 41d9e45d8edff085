// The line editor of typed answers: libedit through its readline interface.
// Linked into the program alone; its tests drive the program on a
// pseudo-terminal.
#pragma once

#include <memory>

#include "platform/line_editor.h"

namespace tova {

class ScreenLine;

// The editor for this process when standard input and output are a terminal
// and the locale's character set is one the C library reads as multibyte
// characters (UTF-8, or GB2312 itself); nullptr otherwise, and the terminal
// reads lines by itself as before.  libedit's readline interface is one
// editor per process: make one at most.  Call it after the locale is set.
std::unique_ptr<LineEditor> make_terminal_line_editor(ScreenLine& screen);

}  // namespace tova
