/*
 * Follows ESC/P commands one byte at a time as a state machine. start() arms it, and take() then
 * reads the letter, the fixed parameters and, where the command has them, the data bytes or a
 * NUL-ended list. Two tables drive it: one gives the parameter count for a letter, the other works
 * out the data length once the parameters are complete.
 */
#include "text/escp_commands.h"

namespace tova {
namespace {

// Bytes of parameters that the command reads; the commands whose length
// depends on their parameters are read in steps.
size_t parameter_count(unsigned char command) {
  switch (command) {
    case 'W':
    case '-':
    case 'w':
    case 'S':
    case '3':
    case 'A':
    case 'J':
    case 'j':
    case 'l':
    case 'Q':
    case 'x':
    case 'k':
    case 'p':
    case 'U':
    case 'r':
    case 't':
    case 'R':
    case '+':
    case 'a':
    case 'N':
    case '!':
    case ' ':
    case 'I':
    case 'i':
    case 's':
    case '/':
    case 'q':
    case 'm':
    case 'C':
      return 1;
    case '$':
    case '\\':
    case 'c':
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      return 2;
    case '*':
    case '^':
    case '(':
      return 3;
    default:
      return 0;
  }
}

// Data bytes that follow the parameters of a graphics or extended command.
size_t data_bytes(unsigned char command, std::string_view p) {
  switch (command) {
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      return parameter_word(p, 0);
    case '^':
      // Two data bytes per column; the word begins at 1 because p[0] comes before the count.
      return size_t{2} * parameter_word(p, 1);
    case '(':
      return parameter_word(p, 1);
    case '*': {
      const unsigned mode = static_cast<unsigned char>(p[0]);
      const size_t per_column = mode >= 71 ? 6 : mode >= 32 ? 3 : 1;
      // With mode 33 and count bytes 2C 01, 300 columns of 3 bytes make 900 data bytes.
      return per_column * parameter_word(p, 1);
    }
    default:
      return 0;
  }
}

}  // namespace

unsigned parameter_word(std::string_view parameters, size_t at) {
  // The first test keeps the subtraction from wrapping below zero.
  if (at >= parameters.size() || parameters.size() - at < 2) return 0;
  return static_cast<unsigned char>(parameters[at]) +
         256u * static_cast<unsigned char>(parameters[at + 1]);
}

void EscpCommandReader::start() {
  state_ = State::kCommand;
  command_ = 0;
  parameters_.clear();
  parameters_wanted_ = 0;
  data_left_ = 0;
}

EscpCommandReader::Step EscpCommandReader::take(unsigned char byte) {
  switch (state_) {
    case State::kIdle:
      return Step::kData;  // not in a command: nothing to take
    case State::kCommand:
      command_ = byte;
      parameters_wanted_ = parameter_count(byte);
      if (parameters_wanted_ == 0) return complete();
      state_ = State::kParameters;
      return Step::kPart;
    case State::kParameters:
      parameters_ += static_cast<char>(byte);
      // ESC C 0 n sets the form in inches: one parameter more.
      if (command_ == 'C' && parameters_ == std::string_view("\0", 1)) {
        parameters_wanted_ = 2;
      }
      if (parameters_.size() < parameters_wanted_) return Step::kPart;
      return complete();
    case State::kData:
      // complete() enters this state only with a count above 0, so the decrement cannot wrap.
      if (--data_left_ == 0) state_ = State::kIdle;
      return Step::kData;
    case State::kNulList:
      // The closing NUL is itself reported as data, and the reader is idle after it.
      if (byte == 0) state_ = State::kIdle;
      return Step::kData;
  }
  return Step::kData;
}

EscpCommandReader::Step EscpCommandReader::complete() {
  // Idle unless data follows, so a graphics command with a zero count ends with its parameters.
  state_ = State::kIdle;
  // These two have no counted parameters, so they complete on the letter and their list runs up to
  // a NUL.
  if (command_ == 'D' || command_ == 'B') {
    state_ = State::kNulList;
  } else if ((data_left_ = data_bytes(command_, parameters_)) > 0) {
    state_ = State::kData;
  }
  return Step::kComplete;
}

}  // namespace tova
