// The parameter dialog: asks the operator for every parameter and writes a
// new parameter file from the answers.
#pragma once

namespace tova {

struct Run;

// Writes the parameter file just created in run.text_file.  Ends the run
// with code 0 when no database name can be had.
void run_parameter_dialog(Run& run);

}  // namespace tova
