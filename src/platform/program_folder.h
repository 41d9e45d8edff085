// The folder of the running program: a built or installed TOVA keeps its
// companions (tova-pdf) and the build its ZOLK40.DAT there.
#pragma once

#include <string>

namespace tova {

// The folder that holds the running program, with a '/' at its end; empty
// when the system does not say (/proc/self/exe cannot be read).
std::string running_program_folder();

}  // namespace tova
