// Any bytes as the parameter file: reading it fills the settings and echoes
// them, never outside a buffer, and every setting stays within its field.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/parameter_file.h"
#include "fuzz_files.h"
#include "support/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = tova::fuzzing::scratch_file("TOVA");
  tova::fuzzing::write_bytes(
      file, std::string_view(reinterpret_cast<const char*>(data), size));
  tova::testing::TestRun t;
  if (!t.run.text_file.open_read(file)) abort();
  tova::read_parameter_file(t.run);
  const tova::RunSettings& s = t.run.settings;
  if (s.sample_name.size() > 28 && s.sample_name != s.param_name) abort();
  if (s.output_name.size() > 28) abort();
  if (s.print_date[14] != '\0') abort();
  return 0;
}
