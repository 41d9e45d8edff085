// What a new user starts from and what the program must leave behind: a
// directory holding only a small staff table and the printer configuration
// file, and, worked out by hand, the grid, the record card and the report
// that the first run writes from it.  Shared by the piped and the terminal
// runs of the new-user flow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"

namespace tova::testing::new_user {

// STAFF.DBF (NAME C 12, AGE N 3, NOTE C 70; two records, the second name
// longer than its grid column) and ZOLK40.DAT.
void write_table_and_codes(const ScratchDir& dir);

// The names of the files in the directory, in byte order.
std::vector<std::string> files_in(const ScratchDir& dir);

// Expects the file to hold exactly `expected`; a failure shows what it holds
// as UTF-8.
void expect_file(const ScratchDir& dir, const std::string& name,
                 const std::string& expected);

// The grid that the generator writes for the serial column, NAME at width
// 8 and AGE (NOTE declined): 24 bytes wide, `title_row` the 24 bytes of its
// first row in UTF-8.  GB2312 rows with CR LF and the final 0x1A.
std::string grid(std::string_view title_row);

// The report printed from that grid with the date 1995-07-05; `title_line`
// is the title row as printed (trailing blanks gone), in UTF-8.
std::string grid_report(std::string_view title_line);

// The record card for NAME and NOTE (AGE declined), titled "Staff card".
std::string card();

// The echo of the parameter file `param_name` as the new user's dialog
// wrote it (sample file `sample`, output STAFF.O, report type 2 or 3, date
// 1995-07-05), in GB2312.
std::string parameter_echo(std::string_view param_name, std::string_view sample,
                           int report_type);

// The banner of a run printing through `sample` into STAFF.O, in GB2312.
std::string banner(std::string_view sample);

}  // namespace tova::testing::new_user
