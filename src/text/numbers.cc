/*
 * Reads decimal text into 16-bit words that wrap on overflow, and formats words and bytes as text.
 */
#include "text/numbers.h"

namespace tova {
namespace {

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

}  // namespace

uint16_t parse_word(const char* text, const char** end) {
  while (is_white(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint32_t value = 0;
  while (*text >= '0' && *text <= '9') {
    // Masking at each digit keeps the value from overflowing 32 bits and still yields the low 16
    // bits of the whole number: 65537 gives 1.
    value = (value * 10 + static_cast<uint32_t>(*text - '0')) & 0xFFFF;
    ++text;
  }
  if (end != nullptr) *end = text;
  // The mask brings 0x10000 back to 0 when the text is -0.
  if (negative) value = (0x10000 - value) & 0xFFFF;
  return static_cast<uint16_t>(value);
}

std::string signed_decimal(uint16_t value) {
  return std::to_string(as_signed(value));
}

std::string unsigned_decimal(uint16_t value) {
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
