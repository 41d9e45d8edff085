// Stand-ins for the outside world: a console that keeps what is written, a
// keyboard and answer stream scripted as one byte stream (as standard input
// that is not a terminal), and a run object wired to them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "dbf/table_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/diagnostic.h"
#include "platform/input.h"
#include "platform/text_file.h"
#include "run/run.h"
#include "run/run_end.h"

namespace tova::testing {

class CapturedConsole : public Console {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  // The message of a run that ended early, as the driver prints it.
  void show(const RunEnd& end) {
    if (!end.message().empty()) text += end.message() + "\n";
  }
  std::string text;
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate today() override { return date_; }

 private:
  CalendarDate date_;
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
      : input(std::move(script)),
        clock(date),
        run(console, input, clock, text_file, table_file, diagnostics) {}

  // Runs `step` as the driver would: a RunEnd's message goes to the console.
  // Returns the exit code of a run that ended, -1 when the step returned.
  template <typename Step>
  int ends_with(Step step) {
    try {
      step();
    } catch (const RunEnd& end) {
      console.show(end);
      return end.code();
    }
    return -1;
  }

  CapturedConsole console;
  ScriptedInput input;
  FixedClock clock;
  TextFile text_file;
  TableFile table_file;
  // Standard error is left out of the tests of single steps.
  Diagnostics diagnostics{std::make_unique<PassThroughCodec>(), -1};
  Run run;
};

}  // namespace tova::testing
