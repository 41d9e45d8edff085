// Fuzzes the multi-dimensional report: any template text, with the record
// range, step, page number, margin and output mode taken from the first
// bytes, printed from a small table of text, numbers, a date and a 150-byte
// GB2312 value.  The report must neither crash nor write outside the work
// line; a step of 0 and the end of keyboard input may end the run.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/run.h"
#include "app/run_end.h"
#include "dbf/table.h"
#include "report/multi_dimensional.h"
#include "support/fake_platform.h"

namespace {

struct FieldSpec {
  const char* name;
  char type;
  uint8_t length;
  uint8_t decimals;
};

constexpr FieldSpec kFields[] = {
    {"NAME", 'C', 10, 0}, {"NOTE", 'C', 150, 0}, {"PAY", 'N', 8, 2},
    {"BORN", 'D', 8, 0},  {"FLAG", 'L', 1, 0},
};

std::string pad(std::string text, size_t length) {
  text.resize(length, ' ');
  return text;
}

std::string record(const std::string& name, const std::string& note,
                   const std::string& pay, const std::string& born, char flag) {
  return " " + pad(name, 10) + pad(note, 150) + pad(pay, 8) + pad(born, 8) +
         flag;
}

// A dBASE III table of four records, written byte by byte.
std::string table_bytes() {
  std::string long_note = "A";
  while (long_note.size() < 149) long_note += "\xD6\xD0\xCE\xC4";  // 中文
  long_note.resize(149);
  long_note += "Z";
  const std::string records[] = {
      record("Alice", long_note, "  123.45", "19600101", 'T'),
      record("\xD5\xC5\xC8\xFD", "short", "    0.00", "        ", 'F'),
      record("Carol", std::string(150, '\xB0'), "   -0.50", "20231231", '?'),
      record("", "", "", "", ' '),
  };
  const size_t field_count = std::size(kFields);
  const size_t header_length = 32 + 32 * field_count + 1;
  const size_t record_length = records[0].size();
  std::string out(32, '\0');
  out[0] = 0x03;
  out[4] = static_cast<char>(std::size(records));
  out[8] = static_cast<char>(header_length & 0xFF);
  out[9] = static_cast<char>(header_length >> 8);
  out[10] = static_cast<char>(record_length & 0xFF);
  out[11] = static_cast<char>(record_length >> 8);
  for (const FieldSpec& f : kFields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, std::string_view(f.name).size(), f.name);
    descriptor[11] = f.type;
    descriptor[16] = static_cast<char>(f.length);
    descriptor[17] = static_cast<char>(f.decimals);
    out += descriptor;
  }
  out += '\r';
  for (const std::string& r : records) out += r;
  return out + '\x1A';
}

// Writes the table into a new directory `dir`; returns its path.
std::string make_table(const std::string& dir) {
  const std::string path = dir + "/T.DBF";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  const std::string bytes = table_bytes();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

// One run object for the whole session: the table is opened once, and every
// input sets the run's settings and template afresh.  Nothing is typed, so
// an operator pause finds the end of input and ends the run.
struct Session {
  tova::testing::TestRun t;
  tova::Run& run = t.run;
  std::string dir = new_directory();
  std::string table = make_table(dir);

  Session() {
    // Without its extension, and in a directory whose name holds no dot.
    run.settings.database_name = dir + "/T";
    tova::open_database(run);
    if (!run.text_file.create_write("/dev/null")) abort();
    run.text_file.treat_as_report_output();
  }
  ~Session() {
    std::remove(table.c_str());
    std::remove(dir.c_str());
  }

  // Short, for the table name's 29 bytes.
  static std::string new_directory() {
    char dir[] = "/tmp/tova-mf-XXXXXX";
    if (mkdtemp(dir) == nullptr) abort();
    return dir;
  }
};

// A record number near the start of the table, or near the end of the
// 16-bit range where the group count must stop rather than wrap.
uint16_t record_number(uint8_t byte) {
  return byte & 0x80 ? static_cast<uint16_t>(65528 + (byte & 7)) : byte & 7;
}

void take_settings(tova::Run& run, const uint8_t* data) {
  tova::RunSettings& s = run.settings;
  s.first_record = record_number(data[0]);
  // At most eight groups, or a last record in front of the first.
  const uint32_t last = s.first_record + (data[1] & 7u);
  s.last_record = data[1] & 0x80
                      ? s.first_record / 2
                      : static_cast<uint16_t>(last > 65535 ? 65535 : last);
  s.step = data[2] & 3;
  s.page_gap = (data[2] >> 2) & 3;
  s.printer_mode = (data[2] & 0x10) != 0;
  s.page_number =
      static_cast<uint16_t>(data[3] | (data[3] & 0x80 ? 0xFF00 : 0));
  s.left_margin = (data[3] >> 4) & 7;
}

// The template as the loader would hold it: lines of at most 1499 bytes,
// at most 400 of them.
void take_template(tova::Run& run, std::string_view text) {
  tova::TemplateLines& templ = run.templ;
  templ.lines.clear();
  while (!text.empty() && templ.lines.size() < tova::TemplateLines::kMaxLines) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (line.size() > tova::Run::kLineReadLimit &&
           templ.lines.size() < tova::TemplateLines::kMaxLines) {
      templ.lines.emplace_back(line.substr(0, tova::Run::kLineReadLimit));
      line.remove_prefix(tova::Run::kLineReadLimit);
    }
    if (templ.lines.size() < tova::TemplateLines::kMaxLines) {
      templ.lines.emplace_back(line);
    }
  }
  templ.first_template_line = 0;
  templ.line_count = static_cast<int16_t>(templ.lines.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  if (size < 4) return 0;
  tova::Run& run = session.run;
  take_settings(run, data);
  take_template(run, {reinterpret_cast<const char*>(data) + 4, size - 4});
  run.page = tova::PageState{};
  session.t.console.text.clear();
  run.work_line.fill('\0');
  try {
    tova::print_multi_dimensional_report(run);
  } catch (const tova::RunEnd&) {
    // A step of 0, or the operator pause finding no more keys.
  }
  return 0;
}
