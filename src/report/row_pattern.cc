#include "report/row_pattern.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/gb_chars.h"

namespace tova {
namespace {

// The decimal number at `at` as a 16-bit signed value, and where it ends.
int16_t read_number(const std::string& line, size_t at, size_t& end) {
  uint32_t value = 0;
  end = at;
  while (end < line.size() && is_digit(line[end])) {
    value = (value * 10 + static_cast<uint32_t>(line[end] - '0')) & 0xFFFF;
    ++end;
  }
  return static_cast<int16_t>(value);
}

int decimal_digits(int16_t n) {
  return static_cast<int>(std::to_string(n).size());
}

// The column reaches from the "*" over the number's canonical digits and the
// blanks behind them; blanks up to the line's end widen it by 30.
int column_width(const std::string& line, size_t star, int16_t field) {
  const size_t digits_end =
      star + 1 + static_cast<size_t>(decimal_digits(field));
  size_t blanks_end = digits_end;
  while (blanks_end < line.size() && line[blanks_end] == ' ') ++blanks_end;
  int width = static_cast<int>(blanks_end - star);
  if (blanks_end >= line.size()) width += 30;
  width = std::min(width, RowPattern::kMaxWidth);
  return std::max(
      2, std::min(width, RowPattern::kLineEnd - static_cast<int>(star)));
}

// Lines a value of `length` bytes needs: the first at the full width, every
// further one at width - 1.
int lines_needed(int length, int width) {
  if (length <= width) return 1;
  return 1 + (length - width + width - 2) / (width - 1);
}

// A last byte of 0xA0 already counts as a character's first half here.
constexpr unsigned char kLastByteThreshold = 0xA0;

}  // namespace

size_t taken_by_column(std::string_view rest, size_t width) {
  if (rest.size() <= width) return rest.size();
  return whole_character_length(rest.data(), width, kLastByteThreshold);
}

int lines_taken(std::string_view value, size_t width) {
  int lines = 1;
  while (value.size() > width) {
    value.remove_prefix(taken_by_column(value, width));
    ++lines;
  }
  return lines;
}

std::optional<RowPattern> parse_row_pattern(const std::string& field_line,
                                            const FieldCatalog& catalog) {
  RowPattern pattern;
  size_t scan = 0;
  for (;;) {
    const size_t star = field_line.find('*', scan);
    if (star == std::string::npos) break;
    scan = star + 1;
    if (scan >= field_line.size() || !is_digit(field_line[scan])) continue;
    size_t end;
    const int16_t field = read_number(field_line, scan, end);
    if (field < 0 || field > catalog.field_count()) continue;
    if (pattern.columns.size() == RowPattern::kMaxColumns) continue;

    Column column;
    column.start = static_cast<int16_t>(star);
    column.field = field;
    column.width = static_cast<int16_t>(column_width(field_line, star, field));
    if (!pattern.columns.empty()) {
      Column& previous = pattern.columns.back();
      // Touching columns would print one value straight into the next:
      // the earlier one moves a byte left, unless it starts the line.
      if (previous.start + previous.width == column.start &&
          previous.start > 0) {
        --previous.start;
      }
    }
    const Field* shown =
        field == 0 ? nullptr : &catalog.fields[static_cast<size_t>(field - 1)];
    column.memo = shown != nullptr && shown->memo;
    if (column.memo) {
      pattern.has_memo_columns = true;
    } else {
      const int length = shown == nullptr ? 4 : shown->width;
      pattern.lines_per_row = static_cast<int16_t>(std::max<int>(
          pattern.lines_per_row, lines_needed(length, column.width)));
    }
    pattern.columns.push_back(column);
  }
  if (pattern.columns.empty()) return std::nullopt;
  return pattern;
}

}  // namespace tova
