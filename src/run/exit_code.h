// The exit codes of the program, each with the condition that ends a run
// with it.
#pragma once

namespace tova::exit_code {

inline constexpr int kDone = 0;
// A command line with an option the program does not know.
inline constexpr int kBadUsage = 2;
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

}  // namespace tova::exit_code
