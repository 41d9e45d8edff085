#include "report/two_dimensional.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/table.h"
#include "printer/report_output.h"
#include "report/row_pattern.h"
#include "report/sections.h"
#include "run/field_catalog.h"
#include "run/page_state.h"
#include "run/run_end.h"
#include "run/run_settings.h"
#include "run/template_lines.h"
#include "sample/sample_table.h"
#include "text/ascii.h"
#include "text/gb_chars.h"
#include "text/numbers.h"
#include "text/short_copy.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "每页打印行数 /PL 太少, 至少需要 "
constexpr char kPageTooShort[] =
    "\xC3\xBF\xD2\xB3\xB4\xF2\xD3\xA1\xD0\xD0\xCA\xFD /PL \xCC\xAB\xC9\xD9, "
    "\xD6\xC1\xC9\xD9\xD0\xE8\xD2\xAA ";
// " 行"
constexpr char kLines[] = " \xD0\xD0";

// The sections of the template that the report prints by.
struct Sections {
  bool has_field = false;
  bool has_inter = false;
  bool has_space = false;
  std::string field_line;
  std::string inter_line;
  std::string space_line;
  LineEnds inter_line_ends = LineEnds::kMayBeInside;
  LineEnds space_line_ends = LineEnds::kMayBeInside;
  uint16_t head_line_count = 0;
  uint16_t bottom_line_count = 0;
  Section head;
  Section bottom;
  Section end;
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
  s.inter_line_ends = line_ends_in(s.inter_line);
  s.space_line_ends = line_ends_in(s.space_line);
  s.head = find_section(templ, "&HEAD");
  s.bottom = find_section(templ, "&BOTTOM");
  s.end = find_section(templ, "&END");
  return s;
}

// Sections with a row pattern, or nullopt when the template has no usable
// "&FIELD" line.
std::optional<std::pair<Sections, RowPattern>> read_layout(
    const TemplateLines& templ, const FieldCatalog& catalog) {
  Sections sections = scan_sections(templ);
  if (!sections.has_field || sections.field_line.size() < 4) {
    return std::nullopt;
  }
  auto pattern = parse_row_pattern(sections.field_line, catalog);
  if (!pattern) return std::nullopt;
  return std::pair{std::move(sections), std::move(*pattern)};
}

// Why read_layout found no row pattern, in words for standard error.
const char* why_no_row_pattern(const TemplateLines& templ) {
  const Sections sections = scan_sections(templ);
  if (!sections.has_field) return "it has no &FIELD line";
  if (sections.field_line.size() < 4) {
    return "the text in front of &FIELD is shorter than 4 bytes";
  }
  return "the &FIELD line holds no column marker (\"*\" and a field number)";
}

// Lines a record row takes whose values need `lines` lines: a space line
// between each two when the template has one, and the separator in front.
int16_t row_height_of(const Sections& s, int lines) {
  int height = lines;
  if (s.has_space) height = 2 * height - 1;
  if (s.has_inter) ++height;
  return static_cast<int16_t>(std::min(height, int{INT16_MAX}));
}

// Lines a record row takes whatever its values: the memo columns' lines,
// which depend on the record, are not in them.
int16_t row_height_of(const Sections& s, const RowPattern& pattern) {
  return row_height_of(s, pattern.lines_per_row);
}

// Ends the run when a page cannot hold its head, one record row and its
// bottom: such pages would end again and again without a record on them.
void check_page_room(const Sections& s, const RowPattern& pattern,
                     const RunSettings& settings) {
  const int needed =
      s.head_line_count + row_height_of(s, pattern) + s.bottom_line_count;
  if (settings.page_length < needed) {
    end_run(exit_code::kBadSetting,
            kPageTooShort + std::to_string(needed) + kLines);
  }
}

class TwoDimensionalReport {
 public:
  TwoDimensionalReport(ReportOutput& output, ReportRecords records,
                       Sections sections, RowPattern pattern);

  void print_pages();

 private:
  bool print_row_line();
  bool begin_record_row();
  bool next_line_fits() const;
  int16_t height_of_next_row(bool fill_row);
  void start_row_line();
  void start_record_row(bool fill_row);
  void place_record_number(const Column& column);
  void place_value(const Column& column);
  void write_text(const std::string& text, LineEnds inside);
  void print_section_lines(const Section& section);
  void start_values();
  uint16_t usable_lines() const {
    return static_cast<uint16_t>(settings_.page_length - s_.bottom_line_count);
  }
  // The lines of a page below its head: the most a record row can take on a
  // page of its own.
  int whole_page_room() const {
    return usable_lines() - static_cast<int>(s_.head.lines.size());
  }

  ReportOutput& output_;
  ReportRecords records_;
  const RunSettings& settings_;
  PageState& page_;
  Sections s_;
  RowPattern pattern_;
  int16_t row_height_ = 1;
  // Counted past 32 bits, so that a range ending at the last record number
  // ends.
  uint64_t current_record_ = 0;
  int16_t row_line_ = 0;
  bool row_complete_ = true;
  // The record row in progress is taller than a whole page and goes on over
  // the next pages where a page's room ends.
  bool row_is_tall_ = false;
  // The next record is loaded already, for the room test of a pattern with
  // memo columns, and its row takes this many lines.
  bool next_is_loaded_ = false;
  int16_t next_height_ = 0;
  // The part of each field's value that the record row has still to print.
  std::vector<std::string_view> rest_;
  // Where the columns of the row pattern end, the furthest of them.
  size_t columns_end_ = 0;
  // The field line with every column blank, as far as the columns reach: a
  // record row's line is this text with the values put in.
  std::string blank_row_;
  // Values and record numbers hold no line end: a row holds one only where
  // the field line does.
  LineEnds row_line_ends_ = LineEnds::kMayBeInside;
  WorkLineReach reach_;
};

TwoDimensionalReport::TwoDimensionalReport(ReportOutput& output,
                                           ReportRecords records,
                                           Sections sections,
                                           RowPattern pattern)
    : output_(output),
      records_(records),
      settings_(output.settings()),
      page_(output.page()),
      s_(std::move(sections)),
      pattern_(std::move(pattern)),
      row_height_(row_height_of(s_, pattern_)),
      // A first record of 0 means the range starts at the table's beginning.
      current_record_(std::max<uint64_t>(settings_.first_record, 1) - 1),
      rest_(records_.catalog.fields.size()) {
  for (const Column& column : pattern_.columns) {
    columns_end_ = std::max(columns_end_,
                            static_cast<size_t>(column.start + column.width));
  }
  blank_row_ = s_.field_line.substr(0, kLineReadLimit);
  if (blank_row_.size() < columns_end_) blank_row_.resize(columns_end_, ' ');
  // Columns never overlap: each value later fills only its own.
  for (const Column& column : pattern_.columns) {
    blank_row_.replace(static_cast<size_t>(column.start),
                       static_cast<size_t>(column.width),
                       static_cast<size_t>(column.width), ' ');
  }
  row_line_ends_ = line_ends_in(blank_row_);
}

// Template texts hold no zero byte: the length copied is the line's.
void TwoDimensionalReport::write_text(const std::string& text,
                                      LineEnds inside) {
  const size_t length = reach_.start_line(records_.work_line, text);
  reach_.reached(output_.write_line(records_.work_line, length, inside));
}

void TwoDimensionalReport::print_section_lines(const Section& section) {
  print_section(output_, records_.templ, records_.work_line, reach_, section);
}

void TwoDimensionalReport::print_pages() {
  while (!records_.catalog.table_at_end) {
    // A record row that goes on over pages is printed to its end.
    if (row_line_ == 0 && current_record_ >= settings_.last_record) break;
    print_section_lines(s_.head);
    while (print_row_line()) {
    }
    print_section_lines(s_.bottom);
    if (current_record_ > settings_.last_record) break;
    output_.fill_page();
    output_.start_new_page();
  }
  print_section_lines(s_.end);
}

// Prints one physical line of a record row; false when the page is full or
// the range is printed, so that the page ends.
bool TwoDimensionalReport::print_row_line() {
  if (row_line_ == 0) {
    if (!begin_record_row()) return false;
  } else if (row_is_tall_ && !next_line_fits()) {
    return false;
  }
  if (row_line_ == 1 && page_.page_started == 0 && s_.has_inter) {
    ++page_.line_on_page;
    write_text(s_.inter_line, s_.inter_line_ends);
  }
  row_complete_ = true;
  page_.page_started = 0;

  start_row_line();
  for (const Column& column : pattern_.columns) {
    if (column.field == 0) {
      place_record_number(column);
    } else {
      place_value(column);
    }
  }
  // Values hold no zero byte: the line is as long as the blank row.
  reach_.reached(output_.write_line(records_.work_line, blank_row_.size(),
                                    row_line_ends_));

  output_.take_stop_key(static_cast<uint16_t>(usable_lines() - 1));
  ++page_.line_on_page;
  row_line_ = static_cast<int16_t>(row_complete_ ? 0 : row_line_ + 1);
  if (s_.has_space && page_.line_on_page < usable_lines() && row_line_ > 0) {
    ++page_.line_on_page;
    write_text(s_.space_line, s_.space_line_ends);
  }
  return true;
}

// Starts the next record row when the page has room for it; false when the
// page ends first.  A row that fits a whole page but not the rest of this
// one waits for the next page; a row taller than a whole page starts where
// it falls, as long as its first line fits.
bool TwoDimensionalReport::begin_record_row() {
  const bool fill_row = current_record_ + 1 > settings_.last_record;
  const int16_t height = height_of_next_row(fill_row);
  row_is_tall_ = height > whole_page_room();
  const bool separated = s_.has_inter && page_.page_started == 0;
  const int needed = row_is_tall_ ? 1 + (separated ? 1 : 0) : height;
  // In int: a page may be 65,535 lines long, and a 16-bit sum would wrap.
  if (page_.line_on_page + needed > int{usable_lines()}) return false;
  ++current_record_;
  if (fill_row && settings_.uncompressed == 0) return false;
  start_record_row(fill_row);
  return true;
}

// A tall row's next line, when the page has room for it.
bool TwoDimensionalReport::next_line_fits() const {
  return page_.line_on_page + 1 <= int{usable_lines()};
}

// Lines the next record row takes.  Where memo columns need the record's
// own text, the record is loaded for the count, once however many pages it
// waits.  A fill row's values are blank: one line in a memo column.
int16_t TwoDimensionalReport::height_of_next_row(bool fill_row) {
  if (!pattern_.has_memo_columns || fill_row) return row_height_;
  if (!next_is_loaded_) {
    load_record(records_.table, records_.catalog,
                static_cast<uint32_t>(current_record_ + 1));
    start_values();
    int lines = pattern_.lines_per_row;
    for (const Column& column : pattern_.columns) {
      if (!column.memo) continue;
      lines = std::max(lines,
                       lines_taken(rest_[static_cast<size_t>(column.field - 1)],
                                   static_cast<size_t>(column.width)));
    }
    next_height_ = row_height_of(s_, lines);
    next_is_loaded_ = true;
  }
  return next_height_;
}

// A last column may reach the work line's last text byte, one further than
// a template line is copied.
void TwoDimensionalReport::start_row_line() {
  const size_t copied = reach_.start_line(records_.work_line, blank_row_);
  if (copied < blank_row_.size()) {
    overwrite(records_.work_line, copied,
              std::string_view(blank_row_).substr(copied));
  }
  reach_.reached(blank_row_.size());
}

void TwoDimensionalReport::start_record_row(bool fill_row) {
  row_line_ = 1;
  if (next_is_loaded_) {
    next_is_loaded_ = false;
    return;
  }
  // Record 0 lies outside every table: a fill row's values are blank, also
  // where record_count + 2 would wrap round to a real record.
  load_record(records_.table, records_.catalog,
              fill_row ? 0 : static_cast<uint32_t>(current_record_));
  start_values();
}

// Every value is printed whole: a loaded value fills its shown width and
// holds no zero byte, so its length is known without a search.  A memo's
// text is blank-filled to 4,000 bytes: the blanks behind it, and its own
// trailing ones, would take lines of their own in any printing, and go.
void TwoDimensionalReport::start_values() {
  for (size_t f = 0; f < rest_.size(); ++f) {
    const Field& field = records_.catalog.fields[f];
    const size_t length = field.memo ? field.memo_length : field.width;
    rest_[f] = std::string_view(field.value.data(),
                                std::min<size_t>(length, field.value.size()));
    if (field.memo) {
      rest_[f] = rest_[f].substr(0, length_without_trailing_blanks(rest_[f]));
    }
  }
}

// The record number, centred with the odd blank on the left, on a row's
// first line only; else the column stays blank.
void TwoDimensionalReport::place_record_number(const Column& column) {
  if (row_line_ != 1 || current_record_ > settings_.last_record) return;
  const Decimal digits(static_cast<int64_t>(current_record_));
  const auto width = static_cast<size_t>(column.width);
  const std::string_view number = digits.text().substr(0, width);
  const size_t spare = width - number.size();
  overwrite(records_.work_line,
            static_cast<size_t>(column.start) + spare / 2 + spare % 2, number);
}

// Takes as much of the value as fits the column, never half a GB2312
// character, and removes it from the rest so that the next line continues.
//
// Where the record row starts, the value's trailing blanks are left out
// (unless the report is uncompressed), so that they take no line of their
// own.  A value that fits its column is copied with them: the column is
// blank behind it either way.
void TwoDimensionalReport::place_value(const Column& column) {
  std::string_view& rest = rest_[static_cast<size_t>(column.field - 1)];
  const auto width = static_cast<size_t>(column.width);
  if (rest.size() > width && row_line_ == 1 && settings_.uncompressed == 0) {
    rest = rest.substr(0, length_without_trailing_blanks(rest));
  }
  if (rest.size() > width) row_complete_ = false;
  const size_t taken = taken_by_column(rest, width);
  copy_short(records_.work_line.data() + column.start, rest.data(), taken);
  rest.remove_prefix(taken);
}

}  // namespace

void check_two_dimensional_settings(const TemplateLines& templ,
                                    const FieldCatalog& catalog,
                                    const RunSettings& settings) {
  if (const auto layout = read_layout(templ, catalog)) {
    check_page_room(layout->first, layout->second, settings);
  }
}

void print_two_dimensional_report(ReportOutput& output, ReportRecords records) {
  print_section(output, records.templ, records.work_line, "&TITLE");
  auto layout = read_layout(records.templ, records.catalog);
  if (!layout) {
    end_run(exit_code::kNoRowPattern, {}, why_no_row_pattern(records.templ));
  }
  check_page_room(layout->first, layout->second, output.settings());
  TwoDimensionalReport(output, records, std::move(layout->first),
                       std::move(layout->second))
      .print_pages();
}

}  // namespace tova
