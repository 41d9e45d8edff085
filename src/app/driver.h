// The program's phases in their fixed order, from the printer codes to the
// closing 0x1A byte of the report.
#pragma once

#include <string>
#include <vector>

namespace tova {

struct Run;
struct RunSettings;

// Runs the program with its arguments (the program name not included) and
// returns the exit code.  This is where every run ends: a fatal condition
// (RunEnd), exhausted memory (code 20) or the report's end; the message is
// printed, the output flushed and closed on every way out, and a failed
// write to it ends the run with code 9.
int run_tova(Run& run, const std::vector<std::string>& args);

// The phases alone: returns when the report is complete, raises RunEnd
// otherwise.
void drive(Run& run, const std::vector<std::string>& args);

// Step 2: the parameter-file name and the printer switch "/P".
void take_command_line(RunSettings& settings,
                       const std::vector<std::string>& args);

}  // namespace tova
