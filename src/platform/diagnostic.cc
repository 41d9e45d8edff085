/*
 * Builds each message as a single string and hands it to write_all in one call. The codec serves
 * to_screen alone; say and warn pass their text on as given, so a caller converts GB2312 text
 * first.
 */
#include "platform/diagnostic.h"

#include <string.h>

#include <utility>

#include "platform/write_all.h"

namespace tova {

Diagnostics::Diagnostics(std::unique_ptr<ConsoleCodec> codec, int fd)
    : codec_(std::move(codec)), fd_(fd) {}

void Diagnostics::say(std::string_view text) {
  write_line("tova: ", text);
}

void Diagnostics::warn(std::string_view text) {
  write_line("tova: warning: ", text);
}

std::string Diagnostics::to_screen(std::string_view gb_text) {
  std::string text = codec_->to_screen(gb_text);
  // Flushing here keeps a character cut at the end of this text from joining the start of the next
  // one.
  text += codec_->finish_screen();
  return text;
}

void Diagnostics::write_line(std::string_view head, std::string_view text) {
  if (fd_ < 0) return;
  std::string line(head);
  line += text;
  line += '\n';
  write_all(fd_, line);
}

std::string file_problem(std::string_view path, std::string_view what,
                         int error) {
  std::string text(path);
  text += ": ";
  text += what;
  if (error != 0) {
    text += ": ";
    // Uses the value handed in, since errno itself may have changed by now.
    text += strerror(error);
  }
  return text;
}

}  // namespace tova
