// What the program says on standard error, the Linux side's own channel: a
// line in plain words that names the file and gives the system's reason,
// beside the console message of the run, and the warnings about data a user
// should know about.  Paths are written as the file system spells them (in a
// UTF-8 locale that is UTF-8, dos_names.h); a GB2312 text such as a console
// message is put into the terminal's character set with to_screen first.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/console_codec.h"

namespace tova {

class Diagnostics {
 public:
  // Lines go to `fd` (standard error in the program; a descriptor below 0
  // drops them); `codec` is the console's conversion.
  Diagnostics(std::unique_ptr<ConsoleCodec> codec, int fd);

  // A GB2312 text as the terminal shows it.
  std::string to_screen(std::string_view gb_text);

  // "tova: TEXT" and a line end.  A descriptor that cannot be written loses
  // the line.
  void say(std::string_view text);
  // "tova: warning: TEXT": the run goes on.
  void warn(std::string_view text);

 private:
  void write_line(std::string_view head, std::string_view text);

  std::unique_ptr<ConsoleCodec> codec_;
  int fd_;
};

// "PATH: WHAT: REASON", REASON the system's text for `error` (an errno value;
// 0 leaves it out).
std::string file_problem(std::string_view path, std::string_view what,
                         int error);

}  // namespace tova
