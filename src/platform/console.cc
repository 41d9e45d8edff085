#include "platform/console.h"

#include <unistd.h>

#include <string>

#include "platform/console_codec.h"
#include "platform/write_all.h"

namespace tova {

StdoutConsole::StdoutConsole(std::unique_ptr<ConsoleCodec> codec)
    : codec_(std::move(codec)) {}

StdoutConsole::~StdoutConsole() {
  write_all(STDOUT_FILENO, codec_->finish_screen());
}

void StdoutConsole::write(std::string_view bytes) {
  // A console that cannot be written is not an error of the run.
  write_all(STDOUT_FILENO, codec_->to_screen(bytes));
}

}  // namespace tova
