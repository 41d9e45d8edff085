// Writing all of a byte string to a descriptor: the console, the spooler's
// pipe, the pager's pipe.
#pragma once

#include <string_view>

namespace tova {

// Writes all of `bytes` to `fd`, going on after a signal and waiting while a
// non-blocking descriptor is full.  A reader that has gone away (a pipe
// closed at its other end) shows as a failed write, never as SIGPIPE ending
// the program.  False when the descriptor fails.
bool write_all(int fd, std::string_view bytes);

}  // namespace tova
