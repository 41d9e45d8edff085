// dBASE tables for tests, written with shapelib's DBF API so that the
// program's own reader is checked against an independent writer.
#pragma once

#include <string>
#include <string_view>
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
// listed in `deleted` are marked deleted.  A `code_page` makes shapelib write
// it into a .cpg file beside the table (the table's name with ".cpg").
void write_dbf(const std::string& path,
               const std::vector<FieldDefinition>& fields,
               const std::vector<Row>& rows,
               const std::vector<int>& deleted = {},
               const std::string& code_page = {});

// Writes a table with python3-dbf (support/write_python_dbf_table.py), with
// its memo file when it has memo fields: `description` is the JSON the
// script reads: the field list, the records, descriptor decimal counts, the
// table's type (Visual FoxPro unless "dbf_type" is "db3") and code page.
void write_python_dbf_table(const std::string& path,
                            std::string_view description);

// Overwrites bytes of a written file at `offset`: for the stray bytes that
// other programs leave in tables and no well-kept writer puts there.
void patch_file(const std::string& path, size_t offset, std::string_view bytes);

// A printer configuration file whose code table lies inside it and holds no
// codes: every ^A to ^Z prints as it stands.
std::string plain_printer_codes();
void write_plain_printer_codes(const std::string& path);

}  // namespace tova::testing
