// Any bytes as the table, read once as it is and once declared UTF-8 by a
// .cpg file: opening it ends the run with a message or gives a catalogue,
// and loading each of its records, and the numbers just outside the table,
// stays inside every buffer.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "dbf/table.h"
#include "fuzz_files.h"
#include "run/run_end.h"
#include "support/fake_platform.h"

namespace {

void open_and_load_every_record() {
  tova::testing::TestRun t;
  t.run.settings.database_name = tova::fuzzing::scratch_dir() + "/T";
  try {
    tova::open_database(t.run.settings.database_name, t.run.table_file,
                        t.run.catalog);
  } catch (const tova::RunEnd&) {
    return;
  }
  const uint32_t count = t.run.catalog.record_count;
  for (uint32_t record = 0; record <= count + 1; ++record) {
    tova::load_record(t.run.table_file, t.run.catalog,
                      static_cast<uint16_t>(record));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string table = tova::fuzzing::scratch_file("T.DBF");
  const std::string code_page = tova::fuzzing::scratch_file("T.CPG");
  tova::fuzzing::write_bytes(
      table, std::string_view(reinterpret_cast<const char*>(data), size));
  unlink(code_page.c_str());
  open_and_load_every_record();
  tova::fuzzing::write_bytes(code_page, "UTF-8");
  open_and_load_every_record();
  return 0;
}
