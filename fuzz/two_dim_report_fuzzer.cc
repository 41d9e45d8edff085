// Any template text, with a small table and settings taken from the input's
// first bytes, printed as a two-dimensional report: the run ends with a
// report or an exit code, never outside a buffer and never without end.
#include <cstdint>
#include <string>

#include "app/run_end.h"
#include "dbf/table.h"
#include "fuzz_files.h"
#include "fuzz_sample.h"
#include "fuzz_table.h"
#include "report/two_dimensional.h"
#include "support/fake_platform.h"

namespace {

constexpr size_t kSettingBytes = 5;

void take_settings(tova::RunSettings& s, const uint8_t* data) {
  s.report_type = 2;
  s.uncompressed = data[0] & 1;
  s.printer_mode = (data[0] & 2) != 0;
  s.page_gap = (data[0] >> 2) & 3;
  s.page_length = data[1];
  s.first_record = data[2] % 6;
  s.last_record = data[3] % 6;
  s.left_margin = data[4] % 8;
  s.page_number = 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tova::fuzzing::write_bytes(tova::fuzzing::scratch_file("T.DBF"),
                             tova::fuzzing::small_table_bytes());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kSettingBytes) return 0;
  // Keys for the operator pause: go on twice, then the input ends (quit).
  tova::testing::TestRun t("CC");
  take_settings(t.run.settings, data);
  t.run.settings.database_name = tova::fuzzing::scratch_dir() + "/T";
  try {
    tova::open_database(t.run);
    if (t.run.settings.last_record == 0) {
      t.run.settings.last_record = t.run.catalog.record_count;
    }
    tova::fuzzing::load_sample_text(
        t.run,
        std::string_view(reinterpret_cast<const char*>(data) + kSettingBytes,
                         size - kSettingBytes));
    if (!t.run.text_file.create_write(tova::fuzzing::scratch_file("OUT")))
      abort();
    tova::print_two_dimensional_report(t.run);
  } catch (const tova::RunEnd&) {
  }
  return 0;
}
