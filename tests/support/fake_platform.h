// Stand-ins for the outside world: a console that keeps what is written, a
// keyboard and answer stream scripted as one byte stream (as standard input
// that is not a terminal), and a run object wired to them.
#pragma once

#include <optional>
#include <string>

#include "app/run.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"

namespace tova::testing {

class CapturedConsole : public Console {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Standard input that is not a terminal: every byte is one key, lines are
// answers, both taken in order from `script`.
class ScriptedInput : public Input {
 public:
  explicit ScriptedInput(std::string script = {})
      : script_(std::move(script)) {}

  bool read_line(std::string& line) override;
  std::optional<unsigned char> wait_key() override;
  unsigned char peek_key() override;
  void begin_printing() override { ++printing_started; }
  void end_printing() override { ++printing_ended; }

  void append(std::string_view more) { script_.append(more); }
  std::string unread() const { return script_.substr(pos_); }

  int printing_started = 0;
  int printing_ended = 0;

 private:
  std::string script_;
  size_t pos_ = 0;
};

// A run whose console, input and date are the stand-ins above.
struct TestRun {
  explicit TestRun(std::string script = {}, CalendarDate date = {1995, 7, 5})
      : input(std::move(script)), clock(date), run(console, input, clock) {}

  CapturedConsole console;
  ScriptedInput input;
  FixedClock clock;
  Run run;
};

}  // namespace tova::testing
