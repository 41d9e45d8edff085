// dBASE tables for tests, written with shapelib's DBF API so that the
// program's own reader is checked against an independent writer.
#pragma once

#include <string>
#include <vector>

namespace tova::testing {

struct FieldDefinition {
  std::string name;
  char type = 'C';
  int length = 1;
  int decimals = 0;
};

// One record: each field's stored text, left-aligned and filled with blanks
// to the field's length (give right-aligned numbers at their full length).
using Row = std::vector<std::string>;

// Writes the table with shapelib; the records whose 0-based indexes are
// listed in `deleted` are marked deleted.
void write_dbf(const std::string& path,
               const std::vector<FieldDefinition>& fields,
               const std::vector<Row>& rows,
               const std::vector<int>& deleted = {});

// A zero-filled printer configuration file: every letter without a code.
void write_plain_printer_codes(const std::string& path);

}  // namespace tova::testing
