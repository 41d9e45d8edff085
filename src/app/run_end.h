// The end of a run before its report is complete: the fatal condition's
// message is printed, then RunEnd carries the exit code up to the driver,
// which flushes and closes the output and returns the code.
#pragma once

#include <string_view>

namespace tova {

struct Run;

class RunEnd {
 public:
  explicit RunEnd(int code) : code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Prints `message` and a line end (nothing when it is empty) and ends the
// run with `code`.
[[noreturn]] void end_run(Run& run, int code, std::string_view message = {});

// Exit codes of the program.
namespace exit_code {
inline constexpr int kDone = 0;
inline constexpr int kParameterFile = 5;
inline constexpr int kSampleFile = 6;
inline constexpr int kMissingFile = 7;  // the table or ZOLK40.DAT
inline constexpr int kNotDbase = 8;
inline constexpr int kOutput = 9;
inline constexpr int kNoRowPattern = 19;
inline constexpr int kOutOfMemory = 20;
// A setting of the parameter file with which the report cannot be printed
// (a page too short for one record row, a record step of 0).
inline constexpr int kBadSetting = 21;
}  // namespace exit_code

}  // namespace tova
