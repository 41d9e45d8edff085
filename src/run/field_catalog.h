// The table's catalogue: its header values and, per field, name, type,
// stored length, shown width, decimals and the buffer holding the value of
// the record loaded last.  The open table file itself is the run's table_file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tova {

struct Field {
  std::string name;    // at most 10 bytes
  char type = 0;       // upper-cased type letter
  uint8_t length = 0;  // the stored value's bytes in a record
  // The bytes the value is shown in: the length, except for FoxPro's binary
  // types, whose shown text is longer than their stored bytes, and for a
  // memo field whose memo file was found, which shows the memo's text.
  uint16_t width = 0;
  uint8_t decimals = 0;
  // A memo field (type M) whose value is the text of its memo, read from
  // the memo file beside the table; false when that file is missing, and
  // the value is the block number stored in the record.
  bool memo = false;
  // A memo's bytes of text at the start of its value; blanks follow up to
  // the width.  Kept so that a value is filled and trimmed only as far as
  // its text reached.
  uint16_t memo_length = 0;
  // width + 1 bytes; the last is always zero.
  std::vector<char> value;

  char* text() { return value.data(); }
  // FoxPro's hidden null flags and its general (G) and picture (P) fields,
  // whose bytes are no text: always blank, and never offered by the
  // sample-table generators.
  bool hidden() const { return type == '0' || type == 'G' || type == 'P'; }
};

struct FieldCatalog {
  // The most fields a table may have (the most dBASE IV and FoxPro write);
  // also the highest field number that row patterns and placeholders know.
  static constexpr int kMaxFields = 255;

  uint32_t record_count = 0;  // header bytes 4 to 7
  uint16_t record_length = 0;
  uint16_t first_record_offset = 0;
  std::vector<Field> fields;  // at most kMaxFields
  // Set once a record read came up short: the file holds fewer records than
  // its header says.
  bool table_at_end = false;

  uint8_t field_count() const { return static_cast<uint8_t>(fields.size()); }
};

}  // namespace tova
