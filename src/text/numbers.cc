#include "text/numbers.h"

namespace tova {
namespace {

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

}  // namespace

// Unsigned arithmetic wraps modulo 2^32, which keeps exactly the low 32 bits
// of any number of digits, and of its negative.
uint32_t parse_dword(const char* text, const char** end) {
  while (is_white(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint32_t value = 0;
  while (*text >= '0' && *text <= '9') {
    value = value * 10 + static_cast<uint32_t>(*text - '0');
    ++text;
  }
  if (end != nullptr) *end = text;
  return negative ? 0u - value : value;
}

std::string signed_decimal(uint16_t value) {
  return std::to_string(as_signed(value));
}

std::string signed_decimal(uint32_t value) {
  return std::to_string(as_signed(value));
}

std::string unsigned_decimal(uint32_t value) {
  return std::to_string(value);
}

std::string hex_digits(uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 15]};
}

std::string hex_byte(uint8_t byte) {
  return "0x" + hex_digits(byte);
}

}  // namespace tova
