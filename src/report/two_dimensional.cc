#include "report/two_dimensional.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/run.h"
#include "app/run_end.h"
#include "dbf/table.h"
#include "printer/line_writer.h"
#include "printer/paging.h"
#include "report/row_pattern.h"
#include "sample/sample_table.h"
#include "text/gb_cut.h"
#include "text/numbers.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "每页打印行数 /PL 太少, 至少需要 "
constexpr char kPageTooShort[] =
    "\xC3\xBF\xD2\xB3\xB4\xF2\xD3\xA1\xD0\xD0\xCA\xFD /PL \xCC\xAB\xC9\xD9, "
    "\xD6\xC1\xC9\xD9\xD0\xE8\xD2\xAA ";
// " 行"
constexpr char kLines[] = " \xD0\xD0";

// A last byte of 0xA0 already counts as a character's first half here.
constexpr unsigned char kLastByteThreshold = 0xA0;

// The sections of the template that the report prints by.
struct Sections {
  bool has_field = false;
  bool has_inter = false;
  bool has_space = false;
  std::string field_line;
  std::string inter_line;
  std::string space_line;
  uint16_t head_line_count = 0;
  uint16_t bottom_line_count = 0;
};

bool contains(const std::string& text, const char* tag) {
  return text.find(tag) != std::string::npos;
}

// Walks the template once; where a tag stands on several lines, the last
// such line wins.
Sections scan_sections(const TemplateLines& templ) {
  Sections s;
  for (int j = templ.first_template_line; j < templ.line_count; ++j) {
    std::string line = templ.lines[static_cast<size_t>(j)];
    upper_ascii(line.data());
    if (take_tagged_line("&INTER", s.inter_line, line.data())) {
      s.has_inter = true;
    }
    if (s.has_inter)
      s.inter_line = s.inter_line.substr(0, s.inter_line.find("&HEAD"));
    if (take_tagged_line("&SPACELINE", s.space_line, line.data())) {
      s.has_space = true;
    }
    if (contains(line, "&HEAD")) ++s.head_line_count;
    if (contains(line, "&BOTTOM")) ++s.bottom_line_count;
    if (take_tagged_line("&FIELD", s.field_line, line.data())) {
      s.has_field = true;
    }
  }
  return s;
}

class TwoDimensionalReport {
 public:
  TwoDimensionalReport(Run& run, Sections sections, RowPattern pattern);

  // Ends the run when a page cannot hold its head, one record row and its
  // bottom: such pages would end again and again without a record on them.
  void check_page_room() const;
  void print_pages();

 private:
  bool print_row_line();
  void start_record_row(bool fill_row);
  void place_record_number(const Column& column);
  void place_value(const Column& column);
  void write_text(const std::string& text);
  uint16_t usable_lines() const {
    return static_cast<uint16_t>(run_.settings.page_length -
                                 s_.bottom_line_count);
  }

  Run& run_;
  Sections s_;
  RowPattern pattern_;
  int16_t row_height_ = 1;
  // Counted in 32 bits so that a range ending at record 65535 ends.
  int32_t current_record_ = 0;
  int16_t row_line_ = 0;
  bool row_complete_ = true;
};

TwoDimensionalReport::TwoDimensionalReport(Run& run, Sections sections,
                                           RowPattern pattern)
    : run_(run), s_(std::move(sections)), pattern_(std::move(pattern)) {
  int height = pattern_.lines_per_row;
  if (s_.has_space) height = 2 * height - 1;  // a space line between lines
  if (s_.has_inter) ++height;                 // the separator in front
  row_height_ = static_cast<int16_t>(height);
  // A first record of 0 means the range starts at the table's beginning.
  current_record_ = std::max<int32_t>(run.settings.first_record, 1) - 1;
}

void TwoDimensionalReport::check_page_room() const {
  const int needed = s_.head_line_count + row_height_ + s_.bottom_line_count;
  if (run_.settings.page_length < needed) {
    end_run(run_, exit_code::kBadSetting,
            kPageTooShort + std::to_string(needed) + kLines);
  }
}

void TwoDimensionalReport::write_text(const std::string& text) {
  auto& line = run_.work_line;
  const size_t n = std::min(text.size(), Run::kLineReadLimit);
  std::copy_n(text.begin(), n, line.begin());
  std::fill(line.begin() + static_cast<std::ptrdiff_t>(n), line.end(), '\0');
  write_line(run_, line);
}

void TwoDimensionalReport::print_pages() {
  const RunSettings& settings = run_.settings;
  PageState& page = run_.page;
  while (!run_.catalog.table_at_end) {
    if (current_record_ >= settings.last_record) break;
    print_section(run_, "&HEAD");
    while (print_row_line()) {
    }
    print_section(run_, "&BOTTOM");
    if (current_record_ > settings.last_record) break;
    if (settings.page_gap > 1) {
      while (page.line_on_page < settings.page_length) {
        run_.text_file.write(" \n");
        ++page.line_on_page;
      }
    }
    start_new_page(run_);
  }
  print_section(run_, "&END");
}

// Prints one physical line of a record row; false when the page is full or
// the range is printed, so that the page ends.
bool TwoDimensionalReport::print_row_line() {
  PageState& page = run_.page;
  const RunSettings& settings = run_.settings;
  if (row_line_ == 0) {
    if (static_cast<uint16_t>(page.line_on_page + row_height_) >
        usable_lines()) {
      return false;
    }
    ++current_record_;
    const bool fill_row = current_record_ > settings.last_record;
    if (fill_row && settings.uncompressed == 0) return false;
    start_record_row(fill_row);
  }
  if (row_line_ == 1 && page.page_started == 0 && s_.has_inter) {
    ++page.line_on_page;
    write_text(s_.inter_line);
  }
  row_complete_ = true;
  page.page_started = 0;

  auto& line = run_.work_line;
  std::fill(line.begin(), line.end(), '\0');
  std::copy_n(s_.field_line.begin(),
              std::min(s_.field_line.size(), Run::kLineReadLimit),
              line.begin());
  for (const Column& column : pattern_.columns) {
    std::fill_n(line.begin() + column.start, column.width, ' ');
    if (column.field == 0) {
      place_record_number(column);
    } else {
      place_value(column);
    }
  }
  write_line(run_, line);

  if (page.last_key == 'S') {
    page.line_on_page = static_cast<uint16_t>(usable_lines() - 1);
    page.stop_requested = 1;
  }
  ++page.line_on_page;
  row_line_ = row_complete_ ? 0 : static_cast<int16_t>(row_line_ + 1);
  if (s_.has_space && page.line_on_page < usable_lines() && row_line_ > 0) {
    ++page.line_on_page;
    write_text(s_.space_line);
  }
  return true;
}

void TwoDimensionalReport::start_record_row(bool fill_row) {
  row_line_ = 1;
  // Record 0 lies outside every table: a fill row's values are blank, also
  // where record_count + 2 would wrap round to a real record.
  load_record(run_, fill_row ? 0 : static_cast<uint16_t>(current_record_));
}

// The record number, centred with the odd blank on the left, on a row's
// first line only.
void TwoDimensionalReport::place_record_number(const Column& column) {
  if (row_line_ != 1 || current_record_ > run_.settings.last_record) return;
  std::string number = unsigned_decimal(static_cast<uint16_t>(current_record_));
  const auto width = static_cast<size_t>(column.width);
  if (number.size() > width) number.resize(width);
  const size_t spare = width - number.size();
  overwrite(run_.work_line,
            static_cast<size_t>(column.start) + spare / 2 + spare % 2, number);
}

// Takes as much of the value as fits the column, never half a GB2312
// character, and removes it from the value so that the next line continues.
void TwoDimensionalReport::place_value(const Column& column) {
  Field& field = run_.catalog.fields[static_cast<size_t>(column.field - 1)];
  char* value = field.text();
  if (row_line_ == 1 && run_.settings.uncompressed == 0) trim_spaces(value);
  const size_t length = std::strlen(value);
  const auto width = static_cast<size_t>(column.width);
  size_t taken = length;
  if (length > width) {
    row_complete_ = false;
    taken = whole_character_length(value, width, kLastByteThreshold);
  }
  overwrite(run_.work_line, static_cast<size_t>(column.start),
            std::string_view(value, taken));
  std::memmove(value, value + taken, length - taken + 1);
}

}  // namespace

void check_two_dimensional_settings(Run& run) {
  Sections sections = scan_sections(run.templ);
  if (!sections.has_field || sections.field_line.size() < 4) return;
  auto pattern = parse_row_pattern(sections.field_line, run.catalog);
  if (!pattern) return;
  TwoDimensionalReport(run, std::move(sections), std::move(*pattern))
      .check_page_room();
}

void print_two_dimensional_report(Run& run) {
  print_section(run, "&TITLE");
  Sections sections = scan_sections(run.templ);
  if (!sections.has_field || sections.field_line.size() < 4) {
    end_run(run, exit_code::kNoRowPattern);
  }
  auto pattern = parse_row_pattern(sections.field_line, run.catalog);
  if (!pattern) end_run(run, exit_code::kNoRowPattern);

  TwoDimensionalReport report(run, std::move(sections), std::move(*pattern));
  report.check_page_room();
  report.print_pages();
}

}  // namespace tova
