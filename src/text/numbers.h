// The program's numbers: 16-bit words (the settings) and 32-bit double
// words (record and page numbers) read from decimal text, shown as signed or
// unsigned decimals; bytes shown in hexadecimal.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace tova {

// Reads a number as the operator or a file writes it: white space (blank,
// tab, CR, LF, VT, FF) skipped, an optional sign, decimal digits up to the
// first other byte.  No digits give 0; only the low 32 bits are kept, so -1
// gives 4294967295.  `end`, when given, receives the position behind the
// digits.
uint32_t parse_dword(const char* text, const char** end = nullptr);

// The same number's low 16 bits: -1 gives 65535.
inline uint16_t parse_word(const char* text, const char** end = nullptr) {
  return static_cast<uint16_t>(parse_dword(text, end));
}

// The word as a signed decimal (65535 shows as -1).
std::string signed_decimal(uint16_t value);

// The double word as a signed decimal (4294967295 shows as -1).
std::string signed_decimal(uint32_t value);

// The number as an unsigned decimal (65535 shows as 65535).
std::string unsigned_decimal(uint32_t value);

// The byte as two upper-case hexadecimal digits: "1B".
std::string hex_digits(uint8_t byte);

// The byte as C writes it: "0x1B".
std::string hex_byte(uint8_t byte);

inline int16_t as_signed(uint16_t value) {
  return static_cast<int16_t>(value);
}

inline int32_t as_signed(uint32_t value) {
  return static_cast<int32_t>(value);
}

// A decimal held in place, for lines printed once per record, where a
// string would be an allocation per line.
class Decimal {
 public:
  explicit Decimal(int64_t value) {
    length_ = static_cast<size_t>(
        std::to_chars(digits_.data(), digits_.data() + digits_.size(), value)
            .ptr -
        digits_.data());
  }
  std::string_view text() const { return {digits_.data(), length_}; }

 private:
  std::array<char, 20> digits_{};  // -9223372036854775808
  size_t length_ = 0;
};

}  // namespace tova
