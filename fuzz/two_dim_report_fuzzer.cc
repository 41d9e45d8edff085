// Any template text, with a small table (with a memo field and its memo
// file) and settings taken from the input's first bytes, printed as a
// two-dimensional report: the run ends with a report or an exit code, never
// outside a buffer and never without end.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz_files.h"
#include "fuzz_sample.h"
#include "fuzz_table.h"
#include "report/two_dimensional.h"

namespace {

constexpr size_t kSettingBytes = 5;

// A record number within the table or just behind it, across record
// 65,536, or at the end of the 32-bit range.
uint32_t record_number(uint8_t byte) {
  const uint32_t base = byte & 0x80 ? 65533u : byte & 0x40 ? 4294967290u : 0u;
  return base + byte % 6u;
}

// At most eight records from the first, or a last record in front of it.
uint32_t last_record(uint32_t first, uint8_t byte) {
  if (byte & 0x80) return first / 2;
  return static_cast<uint32_t>(std::min<uint64_t>(
      uint64_t{first} + (byte & 7u), std::numeric_limits<uint32_t>::max()));
}

void take_settings(tova::RunSettings& s, const uint8_t* data) {
  s.report_type = tova::ReportType::kTwoDimensional;
  s.uncompressed = data[0] & 1;
  s.printer_mode = (data[0] & 2) != 0;
  s.page_gap = (data[0] >> 2) & 3;
  s.page_length = data[1];
  s.first_record = record_number(data[2]);
  s.last_record = last_record(s.first_record, data[3]);
  s.left_margin = data[4] % 8;
  s.page_number = 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tova::fuzzing::write_bytes(tova::fuzzing::scratch_file("T.DBF"),
                             tova::fuzzing::small_table_bytes());
  tova::fuzzing::write_bytes(tova::fuzzing::scratch_file("T.DBT"),
                             tova::fuzzing::small_memo_bytes());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tova::fuzzing::run_report(data, size, kSettingBytes, take_settings,
                            tova::print_two_dimensional_report);
  return 0;
}
