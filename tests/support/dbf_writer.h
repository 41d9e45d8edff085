// dBASE tables for tests, written with shapelib's DBF API so that the
// program's own reader is checked against an independent writer.
#pragma once

#include <string>
#include <vector>

namespace tova::testing {

struct DbfField {
  std::string name;
  char type;  // 'C', 'N', 'D', 'L'
  int length;
  int decimals = 0;
};

// One record: one text per field, written as the field stores it (numbers
// right-aligned by the writer, dates as YYYYMMDD).  A record whose first
// text is "*DELETED*" is marked deleted and keeps the other texts.
using DbfRecord = std::vector<std::string>;

void write_dbf(const std::string& path, const std::vector<DbfField>& fields,
               const std::vector<DbfRecord>& records);

// A zero-filled printer configuration file: every letter without a code.
void write_plain_printer_codes(const std::string& path);

}  // namespace tova::testing
