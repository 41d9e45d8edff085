// The row pattern of the two-dimensional report: the columns that the
// markers of the "&FIELD" line ("*" and a field number) define, and the
// number of printed lines a record row needs.  A memo's text is 4,000 bytes
// wide: its column needs the lines of each record's own text, which the
// report counts row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/field_catalog.h"
#include "run/work_line.h"

namespace tova {

struct Column {
  int16_t start = 0;  // byte index in the field line
  int16_t width = 0;  // 2 to 256 bytes
  int16_t field = 0;  // 0 = the record number, else the field's number
  bool memo = false;  // the field is a memo shown as its text
};

struct RowPattern {
  // As many columns as a line of 128 fields had; wider tables print more
  // fields through more rows, not one row of more columns.
  static constexpr size_t kMaxColumns = 128;
  static constexpr int kMaxWidth = 256;
  // Columns never reach this index of the work line, so that a widened last
  // column leaves the line's terminator in place.
  static constexpr int kLineEnd = static_cast<int>(kWorkLineTextEnd);

  std::vector<Column> columns;
  // The most lines that one column's value needs, memo columns left out.
  int16_t lines_per_row = 1;
  bool has_memo_columns = false;
};

// The bytes of `rest` that a line of a `width`-byte column takes: all of it
// when it fits, else `width` bytes or one less, so that no GB2312 character
// is cut (a last byte of 0xA0 counts as a first half here).
size_t taken_by_column(std::string_view rest, size_t width);

// The lines that `value` takes in a column `width` bytes wide, taken line by
// line as the report takes them; at least 1.
int lines_taken(std::string_view value, size_t width);

// Parses the markers of `field_line`; nullopt when it holds none.  Markers
// behind the kMaxColumns-th are left as text.
std::optional<RowPattern> parse_row_pattern(const std::string& field_line,
                                            const FieldCatalog& catalog);

}  // namespace tova
