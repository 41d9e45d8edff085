// The readable text form of a printer code table, which tova-codes builds
// into ZOLK40.DAT and shows again:
//
//   # A comment runs from "#" to the end of the line.
//   B  ESC "E"                # ^B: bold on
//   L  args=1x3 ESC "3"       # ^L030: line spacing 30/180 inch
//
// One letter A..Z per line (either case, each at most once), then
// optionally args=PxW: the code is followed in the text by P numbers of W
// digits each (0..3), each put out as one byte.  Then the code bytes: ASCII
// control names (NUL .. US, SP, DEL), hex bytes (0x1B), or "text" in double
// quotes (printable ASCII without the quote).  Letters not listed have no
// code.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "printer/code_table.h"

namespace tova {

struct CodeTextError {
  int line = 0;  // 1-based
  std::string message;
};

// The table the text describes, or the first fault found in it.
std::variant<PrinterCodeTable, CodeTextError> parse_code_text(
    std::string_view text);

// The text form of every letter that has a code in `table`, in letter
// order.  Parsing it gives a table with the same codes.
std::string format_code_text(const PrinterCodeTable& table);

}  // namespace tova
