// The syntax of ESC/P printer commands, as a printer-mode report holds them:
// which bytes behind an ESC belong to the command (the command's letter,
// its parameters, the data of a graphics command, the tab stops up to their
// NUL), so that a reader of the report tells the printer's text from its
// commands, and a byte of a command (a 0x0C parameter, a CR in graphics
// data) is never taken for a form feed or a line end.  What each command
// does is the business of the printer that draws it (pdf/report_printer.*).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tova {

// The little-endian word of a command's parameters that begins at byte `at`
// (a head position, the length of graphics data); 0 when the parameters
// end before the word does.
unsigned parameter_word(std::string_view parameters, size_t at);

class EscpCommandReader {
 public:
  enum class Step {
    kPart,      // a byte of the command, more to come
    kComplete,  // the command's letter and parameters are whole
    kData,      // a byte of the data behind the command (none, or more)
  };

  // True between an ESC and the last byte of its command.
  bool in_command() const { return state_ != State::kIdle; }

  // An ESC outside any command: a command begins.
  void start();

  // The next byte of the command begun (in_command() must be true).
  // kComplete comes once per command, when its letter and parameters are
  // read: command() and parameters() then say which it is, and
  // data_follows() whether data bytes come behind them (graphics data, the
  // tab stops of ESC D and ESC B); those come as kData.
  Step take(unsigned char byte);

  unsigned char command() const { return command_; }
  std::string_view parameters() const { return parameters_; }
  bool data_follows() const {
    return state_ == State::kData || state_ == State::kNulList;
  }

 private:
  enum class State { kIdle, kCommand, kParameters, kData, kNulList };

  Step complete();

  State state_ = State::kIdle;
  unsigned char command_ = 0;
  std::string parameters_;
  size_t parameters_wanted_ = 0;
  size_t data_left_ = 0;
};

}  // namespace tova
