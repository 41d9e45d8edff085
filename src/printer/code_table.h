// The printer control codes called up by "^A" to "^Z" in sample tables,
// taken from the word processor's configuration file ZOLK40.DAT, and the way
// a letter's code is found in them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "run/printer_code_table.h"

namespace tova {

// The code area of `letter` ('A'..'Z'): from the byte its entry designates to
// the one before the next entry's.  Empty when the letter has no code: the
// next entry is not above the letter's, or the area would reach outside the
// 200 bytes of the table.
std::span<const uint8_t> code_area(const PrinterCodeTable& table, char letter);

// A code area may begin with a parameter descriptor: a byte from 65 to 93
// that says how many numbers follow the escape in the text and how many
// digits each has.  It is not part of the code.
struct ParameterDescriptor {
  int count = 0;   // 0..3
  int digits = 0;  // 0..3
};

std::optional<ParameterDescriptor> descriptor_of(uint8_t first_byte);

// The descriptor byte for `count` numbers of `digits` digits (each 0..3).
// A descriptor that reads nothing is stored as 80, since 64 is not one.
uint8_t descriptor_byte(ParameterDescriptor descriptor);

// The table of ZOLK40.DAT in the current directory, else of the system copy
// at `system_codes_path` (none when empty); ends the run with code 7 when
// neither can be opened.  `file_read`, when given, gets the identity of the
// file the table came from, so that the run never writes over it.  A file
// that does not hold the whole table (an empty one, one cut short) is used
// all the same, the bytes it does not hold taken as zero; `diagnostics`,
// when given, is told so.
PrinterCodeTable load_printer_codes(const std::string& system_codes_path,
                                    std::optional<FileId>* file_read = nullptr,
                                    Diagnostics* diagnostics = nullptr);

}  // namespace tova
