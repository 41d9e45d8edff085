// The row pattern of the two-dimensional report: the columns that the
// markers of the "&FIELD" line ("*" and a field number) define, and the
// number of printed lines a record row needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/field_catalog.h"
#include "run/work_line.h"

namespace tova {

struct Column {
  int16_t start = 0;  // byte index in the field line
  int16_t width = 0;  // 2 to 256 bytes
  int16_t field = 0;  // 0 = the record number, else the field's number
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
  int16_t lines_per_row = 1;  // the most lines that one column's value needs
};

// Parses the markers of `field_line`; nullopt when it holds none.  Markers
// behind the kMaxColumns-th are left as text.
std::optional<RowPattern> parse_row_pattern(const std::string& field_line,
                                            const FieldCatalog& catalog);

}  // namespace tova
