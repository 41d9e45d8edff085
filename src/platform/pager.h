// Showing a long text through a pager on the terminal: the command in
// $PAGER, else less, else more, each started directly, never through a shell.
// The text goes to the pager as it is made, so that the pager shows the
// first screen at once and a reader who quits early stops the writer.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <memory>
#include <optional>

#include "platform/unique_fd.h"

namespace tova {

class Pager {
 public:
  // The first pager that starts (the words of $PAGER, split at blanks and
  // tabs, then "less" and "more"); nullptr when none can be started, so that
  // the caller shows the text itself.  While the pager runs, Ctrl-C and
  // Ctrl-\ belong to it: this program ignores them until finish().
  static std::unique_ptr<Pager> start();

  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;
  ~Pager();

  // The pager's standard input.  A write fails with EPIPE once the reader
  // has quit.
  int input() const { return input_.get(); }

  // Closes the pager's input and waits for it to end; true when it ended
  // well.
  bool finish();

 private:
  Pager(pid_t pid, UniqueFd input);

  pid_t pid_;
  UniqueFd input_;
  std::optional<bool> result_;
  struct sigaction old_int_ {};
  struct sigaction old_quit_ {};
};

}  // namespace tova
