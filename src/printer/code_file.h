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

#include <cstdint>
#include <string>

#include "printer/code_table.h"

namespace tova {

// File position of the table for selector `s` and base `b`; negative when
// it lies before the start of the file.
int32_t code_table_position(uint8_t selector, int16_t base);

// Reads the table from the open file `fd`.  Bytes the file does not hold
// (it ends early, or the position lies outside it) stay zero; so do s and b
// when the file ends inside the second record.
PrinterCodeTable read_code_file(int fd);

// The bytes of a configuration file that holds `table`.
std::string code_file_bytes(const PrinterCodeTable& table);

}  // namespace tova
