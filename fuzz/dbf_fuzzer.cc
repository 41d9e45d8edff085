// Any bytes as the table, read once as it is and once declared UTF-8 by a
// .cpg file: opening it ends the run with a message or gives a catalogue,
// and loading each record the file holds, the numbers just outside the
// table and the last one its header counts (a header may count up to
// 4,294,967,295), stays inside every buffer.
#include <unistd.h>

#include <algorithm>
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
  const uint64_t held = std::min<uint64_t>(
      count, tova::records_held(t.run.table_file, t.run.catalog));
  for (uint64_t record = 0; record <= held + 1; ++record) {
    tova::load_record(t.run.table_file, t.run.catalog,
                      static_cast<uint32_t>(record));
  }
  for (const uint32_t record : {count, count + 1, 65535u, 65536u}) {
    tova::load_record(t.run.table_file, t.run.catalog, record);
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
