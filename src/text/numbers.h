// The program's numbers: 16-bit words read from decimal text, shown as
// signed or unsigned decimals.
#pragma once

#include <cstdint>
#include <string>

namespace tova {

// Reads a number as the operator or a file writes it: white space (blank,
// tab, CR, LF, VT, FF) skipped, an optional sign, decimal digits up to the
// first other byte.  No digits give 0; only the low 16 bits are kept, so -1
// gives 65535.  `end`, when given, receives the position behind the digits.
uint16_t parse_word(const char* text, const char** end = nullptr);

// The word as a signed decimal (65535 shows as -1).
std::string signed_decimal(uint16_t value);

// The word as an unsigned decimal (65535 shows as 65535).
std::string unsigned_decimal(uint16_t value);

inline int16_t as_signed(uint16_t value) {
  return static_cast<int16_t>(value);
}

}  // namespace tova
