// A stand-in for the program's keyboard use, run by the terminal tests: each
// argument is one step (a key wait, an answer, console text, the printing
// phase and its peek, the operator pause), and the probe reports what it got
// as plain ASCII lines.
//
//   key          read_key; prints "key=N"
//   line         read_answer; prints "line=HEX" (the answer's bytes)
//   say=HEX      print_text of the bytes
//   begin, end   begin_printing, end_printing; print "printing", "printed"
//   peek         peeks until a key waits (10 s at most); prints "peek=N"
//   sleep=MS     prints "sleeping" and sleeps
//   pause        keys until Q (prints "quit" and ends at once) or C ("go on")
//   exit         ends through exit() without cleaning up
//
// "done" is printed when every step has run.

#include <stdlib.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "dbf/table_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/console_io.h"
#include "platform/diagnostic.h"
#include "platform/input.h"
#include "platform/text_file.h"
#include "run/run.h"
#include "support/hex.h"

namespace {

using namespace std::chrono_literals;

void report(tova::Run& run, const std::string& line) {
  tova::print_line(run.console, line);
}

void peek_until_a_key(tova::Run& run) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  unsigned char key = 0;
  while ((key = run.input.peek_key()) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  report(run, "peek=" + std::to_string(key));
}

// The operator pause: false when the operator quits.
bool pause(tova::Run& run) {
  for (;;) {
    const unsigned char key = tova::read_key(run.input);
    if (key == 'Q') return false;
    if (key == 'C') return true;
  }
}

// Runs one step; false when the probe is to end at once.
bool run_step(tova::Run& run, std::string_view step) {
  if (step == "key") {
    report(run, "key=" + std::to_string(tova::read_key(run.input)));
  } else if (step == "line") {
    std::array<char, 80> answer{};
    tova::read_answer(run.input, answer);
    report(run, "line=" + tova::testing::hex_of(answer.data()));
  } else if (step.starts_with("say=")) {
    tova::print_text(run.console, tova::testing::bytes_of_hex(step.substr(4)));
  } else if (step == "begin") {
    run.input.begin_printing();
    report(run, "printing");
  } else if (step == "end") {
    run.input.end_printing();
    report(run, "printed");
  } else if (step == "peek") {
    peek_until_a_key(run);
  } else if (step.starts_with("sleep=")) {
    report(run, "sleeping");
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::stoi(std::string(step.substr(6)))));
  } else if (step == "pause") {
    if (!pause(run)) {
      report(run, "quit");
      return false;
    }
    report(run, "go on");
  } else if (step == "exit") {
    exit(0);
  } else {
    report(run, "unknown step " + std::string(step));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tova::StdoutConsole console(tova::make_locale_codec());
  tova::StdInput input(tova::make_locale_codec());
  tova::SystemClock clock;
  tova::TextFile text_file;
  tova::TableFile table_file;
  tova::Diagnostics diagnostics(std::make_unique<tova::PassThroughCodec>(), -1);
  tova::Run run(console, input, clock, text_file, table_file, diagnostics);
  for (int i = 1; i < argc; ++i) {
    if (!run_step(run, argv[i])) return 0;
  }
  report(run, "done");
  return 0;
}
