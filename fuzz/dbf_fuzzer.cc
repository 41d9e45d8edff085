// Any bytes as the table and its memo file, read once as they are and once
// declared UTF-8 by a .cpg file: opening the table ends the run with a
// message or gives a catalogue, and loading each record the file holds
// (its memos with it), the numbers just outside the table and the last one
// its header counts (a header may count up to 4,294,967,295), stays inside
// every buffer.  The input is the table's bytes, then, behind the first
// kMemoSeparator, the memo file's, written both as the .DBT and as the .FPT
// so that every version byte finds one.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/table.h"
#include "fuzz_files.h"
#include "run/run_end.h"
#include "support/fake_platform.h"

namespace {

constexpr std::string_view kMemoSeparator = "\n--memo file--\n";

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
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t separator = input.find(kMemoSeparator);
  tova::fuzzing::write_bytes(table,
                             std::string_view(input).substr(0, separator));
  for (const char* name : {"T.DBT", "T.FPT"}) {
    const std::string memo = tova::fuzzing::scratch_file(name);
    if (separator == std::string::npos) {
      unlink(memo.c_str());
    } else {
      tova::fuzzing::write_bytes(memo, std::string_view(input).substr(
                                           separator + kMemoSeparator.size()));
    }
  }
  unlink(code_page.c_str());
  open_and_load_every_record();
  tova::fuzzing::write_bytes(code_page, "UTF-8");
  open_and_load_every_record();
  return 0;
}
