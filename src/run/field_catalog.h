// The table's catalogue: its header values and, per field, name, type,
// length, decimals and the buffer holding the value of the record loaded
// last.  The open table file itself is the run's table_file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tova {

struct Field {
  std::string name;  // at most 10 bytes
  char type = 0;     // upper-cased type letter
  uint8_t length = 0;
  uint8_t decimals = 0;
  // length + 1 bytes; the last is always zero.  The two-dimensional report
  // consumes the text in place, so its zero may come earlier.
  std::vector<char> value;

  char* text() { return value.data(); }
};

struct FieldCatalog {
  // The most fields a table may have; also the highest field number that
  // row patterns and placeholders know.
  static constexpr int kMaxFields = 128;

  uint16_t record_count = 0;
  uint16_t record_length = 0;
  uint16_t first_record_offset = 0;
  std::vector<Field> fields;  // at most kMaxFields
  // Set once a record read came up short: the file holds fewer records than
  // its header says.
  bool table_at_end = false;

  uint8_t field_count() const { return static_cast<uint8_t>(fields.size()); }
};

}  // namespace tova
