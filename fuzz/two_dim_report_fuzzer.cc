// Any template text, with a small table and settings taken from the input's
// first bytes, printed as a two-dimensional report: the run ends with a
// report or an exit code, never outside a buffer and never without end.
#include <cstdint>
#include <string>

#include "fuzz_files.h"
#include "fuzz_sample.h"
#include "fuzz_table.h"
#include "report/two_dimensional.h"

namespace {

constexpr size_t kSettingBytes = 5;

void take_settings(tova::RunSettings& s, const uint8_t* data) {
  s.report_type = tova::ReportType::kTwoDimensional;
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
  tova::fuzzing::run_report(data, size, kSettingBytes, take_settings,
                            tova::print_two_dimensional_report);
  return 0;
}
