// Any bytes as the table: opening it ends the run with a message or gives a
// catalogue, and loading each of its records, and the numbers just outside
// the table, stays inside every buffer.
#include <cstdint>
#include <string>

#include "dbf/table.h"
#include "fuzz_files.h"
#include "run/run_end.h"
#include "support/fake_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string table = tova::fuzzing::scratch_file("T.DBF");
  tova::fuzzing::write_bytes(
      table, std::string_view(reinterpret_cast<const char*>(data), size));
  tova::testing::TestRun t;
  t.run.settings.database_name = tova::fuzzing::scratch_dir() + "/T";
  try {
    tova::open_database(t.run.settings.database_name, t.run.table_file,
                        t.run.catalog);
  } catch (const tova::RunEnd&) {
    return 0;
  }
  const uint32_t count = t.run.catalog.record_count;
  for (uint32_t record = 0; record <= count + 1; ++record) {
    tova::load_record(t.run.table_file, t.run.catalog,
                      static_cast<uint16_t>(record));
  }
  return 0;
}
