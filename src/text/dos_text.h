// DOS text files: the byte 0x1A ends a text file on reading, and the program
// ends every text file it writes (the report, a generated sample table, a
// parameter file) with it.
#pragma once

namespace tova {

inline constexpr char kEndOfFileByte = '\x1A';
inline constexpr char kEndOfFile[] = "\x1A";

}  // namespace tova
