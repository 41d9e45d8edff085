#include "platform/console.h"

#include <unistd.h>

#include <string>

#include "platform/console_codec.h"
#include "platform/screen_line.h"
#include "platform/write_all.h"

namespace tova {

StdoutConsole::StdoutConsole(std::unique_ptr<ConsoleCodec> codec,
                             ScreenLine* screen_line)
    : codec_(std::move(codec)), screen_line_(screen_line) {}

StdoutConsole::~StdoutConsole() {
  write_all(STDOUT_FILENO, codec_->finish_screen());
}

void StdoutConsole::write(std::string_view bytes) {
  const std::string shown = codec_->to_screen(bytes);
  if (screen_line_ != nullptr) screen_line_->add(shown);
  // A console that cannot be written is not an error of the run.
  write_all(STDOUT_FILENO, shown);
}

}  // namespace tova
