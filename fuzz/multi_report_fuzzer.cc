// Any template text, with the record range, step, page number, margin and
// output mode taken from the input's first bytes, printed as a
// multi-dimensional report from a table with a 150-byte GB2312 value: the
// run ends with a report or an exit code (a step of 0, the operator pause
// at the end of the keys), never outside a buffer and never without end.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz_files.h"
#include "fuzz_sample.h"
#include "fuzz_table.h"
#include "report/multi_dimensional.h"

namespace {

constexpr size_t kSettingBytes = 4;

std::string pad(std::string text, size_t length) {
  text.resize(length, ' ');
  return text;
}

std::string record(const std::string& name, const std::string& note,
                   const std::string& pay, const std::string& born, char flag) {
  return " " + pad(name, 10) + pad(note, 150) + pad(pay, 8) + pad(born, 8) +
         flag;
}

// Text, a value long enough for several 68-byte slots (with a double-byte
// character across each cut), a number, a date and a logical field.
std::string multi_table_bytes() {
  std::string long_note = "A";
  while (long_note.size() < 149) long_note += "\xD6\xD0\xCE\xC4";  // 中文
  long_note.resize(149);
  long_note += "Z";
  return tova::fuzzing::table_bytes(
      {{"NAME", 'C', 10},
       {"NOTE", 'C', 150},
       {"PAY", 'N', 8, 2},
       {"BORN", 'D', 8},
       {"FLAG", 'L', 1}},
      {
          record("Alice", long_note, "  123.45", "19600101", 'T'),
          // "张三"
          record("\xD5\xC5\xC8\xFD", "short", "    0.00", "        ", 'F'),
          record("Carol", std::string(150, '\xB0'), "   -0.50", "20231231",
                 '?'),
          record("", "", "", "", ' '),
      });
}

// A record number near the start of the table, across record 65,536, or
// near the end of the 32-bit range, where the groups must stop rather than
// wrap round.
uint32_t record_number(uint8_t byte) {
  switch (byte >> 6) {
    case 0:
      return byte & 7u;
    case 1:
      return 65530u + (byte & 7u);
    default:
      return 4294967288u + (byte & 7u);
  }
}

void take_settings(tova::RunSettings& s, const uint8_t* data) {
  s.report_type = tova::ReportType::kMultiDimensional;
  s.first_record = record_number(data[0]);
  // At most eight groups, or a last record in front of the first.
  const uint64_t last = uint64_t{s.first_record} + (data[1] & 7u);
  s.last_record = data[1] & 0x80
                      ? s.first_record / 2
                      : static_cast<uint32_t>(std::min<uint64_t>(
                            last, std::numeric_limits<uint32_t>::max()));
  s.step = data[2] & 3;
  s.page_gap = (data[2] >> 2) & 3;
  s.printer_mode = (data[2] & 0x10) != 0;
  // Pages from 0 to 127, from -63 to 0, or across page 32,768.
  const uint32_t low = data[3] & 0x3Fu;
  s.page_number = (data[3] & 0x80) == 0 ? data[3]
                  : (data[3] & 0x40)    ? 0u - low
                                        : 32760u + low;
  s.left_margin = (data[3] >> 4) & 7;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tova::fuzzing::write_bytes(tova::fuzzing::scratch_file("T.DBF"),
                             multi_table_bytes());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tova::fuzzing::run_report(data, size, kSettingBytes, take_settings,
                            tova::print_multi_dimensional_report);
  return 0;
}
