// The one way a run ends before its report is complete: the fatal
// condition's exit code and message travel up as a RunEnd to the driver,
// which prints the message, flushes and closes the output and returns the
// code.  A write to the report that fails and exhausted memory take the same
// way.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "run/exit_code.h"

namespace tova {

class RunEnd {
 public:
  explicit RunEnd(int code, std::string message = {})
      : code_(code), message_(std::move(message)) {}
  int code() const { return code_; }
  // The console line that says why, without its line end; empty when the
  // run ends without a word (the operator's Q, a declined question).
  const std::string& message() const { return message_; }

 private:
  int code_;
  std::string message_;
};

// Ends the run with `code`; the driver prints `message` (when not empty) and
// a line end.
[[noreturn]] void end_run(int code, std::string_view message = {});

// "内存不够": what the program says when memory is exhausted.
inline constexpr char kOutOfMemoryMessage[] =
    "\xC4\xDA\xB4\xE6\xB2\xBB\xB9\xBB";

// "输出文件写入失败": a write to the report output failed.
inline constexpr char kOutputWriteFailed[] =
    "\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC";

}  // namespace tova
