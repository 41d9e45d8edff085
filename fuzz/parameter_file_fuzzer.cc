// Any bytes as the parameter file: reading it fills the settings and echoes
// them, never outside a buffer, and every setting stays within its field.
// The bytes may be UTF-8 text, read as GB2312, and a name is never cut.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/parameter_file.h"
#include "fuzz_files.h"
#include "run/work_line.h"
#include "support/fake_platform.h"

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = tova::fuzzing::scratch_file("TOVA");
  tova::fuzzing::write_bytes(
      file, std::string_view(reinterpret_cast<const char*>(data), size));
  tova::testing::TestRun t;
  if (!t.run.text_file.open_read(file)) abort();
  tova::read_parameter_file(t.run);
  const tova::RunSettings& s = t.run.settings;
  // A name is whole, within the line it was read from, and has no blank or
  // tab around it.
  for (const std::string* name : {&s.sample_name, &s.output_name}) {
    if (name->size() > tova::kLineReadLimit) abort();
    if (!name->empty() && (is_blank(name->front()) || is_blank(name->back()))) {
      abort();
    }
  }
  if (s.print_date[14] != '\0') abort();
  return 0;
}
