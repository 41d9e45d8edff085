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
  explicit RunEnd(int code, std::string message = {}, std::string detail = {})
      : code_(code), message_(std::move(message)), detail_(std::move(detail)) {}
  int code() const { return code_; }
  // The console line that says why, without its line end; empty when the
  // run ends without a word (the operator's Q, a declined question).
  const std::string& message() const { return message_; }
  // The line for standard error, in plain words with the file's name and the
  // system's reason; empty when the driver is to say it from the code.
  const std::string& detail() const { return detail_; }

 private:
  int code_;
  std::string message_;
  std::string detail_;
};

// Ends the run with `code`; the driver prints `message` (when not empty) and
// a line end on the console, and `detail` on standard error.
[[noreturn]] void end_run(int code, std::string_view message = {},
                          std::string_view detail = {});

// "内存不够": what the program says when memory is exhausted.
inline constexpr char kOutOfMemoryMessage[] =
    "\xC4\xDA\xB4\xE6\xB2\xBB\xB9\xBB";

// The messages of the names that cannot be used, each with its exit code:
// "参数表文件名错" (5), "样本表格文件名错" (6), "输出文件名错" (9), and
// "数据库不存在!" (7) behind the table's name.
inline constexpr char kBadParameterFile[] =
    "\xB2\xCE\xCA\xFD\xB1\xED\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED";
inline constexpr char kBadSampleFile[] =
    "\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED";
inline constexpr char kBadOutput[] =
    "\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED";
inline constexpr char kNoDatabase[] =
    "\xCA\xFD\xBE\xDD\xBF\xE2\xB2\xBB\xB4\xE6\xD4\xDA!";

// "输出文件写入失败": a write to the report output failed.
inline constexpr char kOutputWriteFailed[] =
    "\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC";

}  // namespace tova
