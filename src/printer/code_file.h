// The configuration file ZOLK40.DAT as far as TOVA knows it: where the
// printer code table lies in it, how it is read, and the file that
// tova-codes writes.
//
// The file is read in 80-byte records.  The second record (offset 80) holds
// a selector s in its byte 11 and a signed little-endian base b in its bytes
// 78 and 79; the table is the 200 bytes from 40 bytes into record
// b + 10 * s - 11.  No other byte is read.
//
// The file that tova-codes writes is 400 bytes long:
//   0..79     a line of text that names the file, then zero bytes;
//   80..159   the second record: s = 1 at 91, b = 3 at 158..159, zeros;
//   160..199  zero bytes;
//   200..399  the code table (record 2, 40 bytes in).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "printer/code_table.h"

namespace tova {

// The size of the file that tova-codes writes.
inline constexpr size_t kTovaCodesFileSize = 400;

// How a file holds what TOVA reads of it: its size, whether the second
// record is whole, and where the table lies.
struct CodeFileShape {
  int64_t size = 0;
  bool settings_whole = false;
  // Where the second record puts the table, the bytes of the record that the
  // file does not hold taken as zero.
  int32_t table_at = 0;

  // The 200 bytes of the table all lie in the file.
  bool table_whole() const;
  // How much of the table the file holds, in words for a message about the
  // file; empty when it holds all of it.
  std::string shortfall() const;
};

// The shape of the open file `fd` (a file that cannot be measured has the
// size 0).
CodeFileShape code_file_shape(int fd);

// Why `table` is not a table that tova-codes could make again from its text
// form: a letter's code reaching into the index or out of the table, or the
// codes of two letters overlapping.  Empty when it is one.
std::string code_table_fault(const PrinterCodeTable& table);

// The bytes are a file that tova-codes wrote (code_file_bytes of a table).
bool is_file_of_tova_codes(std::string_view bytes);

// File position of the table for selector `s` and base `b`; negative when
// it lies before the start of the file.
int32_t code_table_position(uint8_t selector, int16_t base);

// Reads the table from the open file `fd` at the place that its `shape`
// (code_file_shape of the same file) found.  Bytes the file does not hold
// (it ends early, or the position lies outside it) stay zero; so do s and b
// when the file ends inside the second record.
PrinterCodeTable read_code_file(int fd, const CodeFileShape& shape);

// The bytes of a configuration file that holds `table`.
std::string code_file_bytes(const PrinterCodeTable& table);

}  // namespace tova
