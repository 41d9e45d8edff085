// The template of a report fuzz target: text from the input, written as the
// sample file and read back through the program's own loader.
#pragma once

#include <stdlib.h>

#include <string>
#include <string_view>

#include "app/run.h"
#include "fuzz_files.h"
#include "sample/sample_table.h"

namespace tova::fuzzing {

inline void load_sample_text(Run& run, std::string_view text) {
  const std::string path = scratch_file("T.SMP");
  write_bytes(path, text);
  if (!run.text_file.open_read(path)) abort();
  load_sample_table(run);
  run.text_file.close();
}

}  // namespace tova::fuzzing
