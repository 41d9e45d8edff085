// What a signal that ends the program (SIGINT, SIGQUIT, SIGTERM, SIGHUP, the
// alarms, the user signals, the CPU and file size limits, an abort) puts
// right before the process goes: the terminal's first settings back,
// and the files this run created and has not finished removed, so that the
// next run asks for them again instead of reading half a file, and no
// temporary file of a companion (ReplacingFile) stays behind.  Files that
// existed before the run are never named here.  The one handler of those
// signals; it unlinks paths kept in fixed buffers and then ends the process
// by the signal's default action.
#pragma once

#include <termios.h>

#include <string_view>

namespace tova::interruption {

// The files a program may have half written at once: TOVA's parameter file
// and sample table, and the temporary file of a ReplacingFile.
enum class File { kParameterFile, kSampleTable, kReplacement };

// From now on a signal that ends the run removes `path`, a file this run has
// just created.  A path too long for the buffer is not removed.
void remove_on_signal(File file, std::string_view path);
// The file is finished (or no longer the run's to remove): a signal leaves
// it.
void keep(File file);

// The terminal settings that a signal puts back; the first call wins.
void restore_terminal_on_signal(const struct termios& settings);
// Those settings; nullptr before restore_terminal_on_signal.
const struct termios* saved_terminal();

}  // namespace tova::interruption
