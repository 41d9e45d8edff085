// Starting another program directly, never through a shell, with a pipe as
// its standard input: the print spooler, the PDF writer in front of it and
// the viewer's pager.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/unique_fd.h"

namespace tova {

struct PipedChild {
  pid_t pid = -1;
  UniqueFd input;  // the write end of the child's standard input
};

// Starts argv[0], found on PATH as posix_spawnp finds it (or at that path
// when it holds a '/'), with the signals given set back to their defaults
// (this program ignores some of them) and, when `output` is a descriptor,
// that as its standard output; nullopt when it cannot be started.
std::optional<PipedChild> spawn_with_input_pipe(
    const std::vector<std::string>& argv,
    std::initializer_list<int> default_signals, int output = -1);

// Waits for the child to end and returns its wait status; nullopt when it
// cannot be waited for.
std::optional<int> wait_for_child(pid_t pid);

}  // namespace tova
