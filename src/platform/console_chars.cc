/*
 * Classifies the front of a byte string from as few bytes as the decision needs: the lead, then
 * the second byte, which separates the two-byte form from the four-byte one. Only ranges are
 * tested, so a well-shaped character may still lack a counterpart elsewhere.
 */
#include "platform/console_chars.h"

namespace tova {
namespace {

bool is_lead(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}
bool is_digit(unsigned char b) {
  return b >= 0x30 && b <= 0x39;
}
bool is_double_byte_trail(unsigned char b) {
  // 0x7F is no trail, and digits lie below 0x40, so the two forms cannot overlap.
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

unsigned char byte_at(std::string_view bytes, size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The four-byte form: the first two bytes, a lead and a digit, are known.
GbChar four_byte_char(std::string_view bytes) {
  if (bytes.size() < 3) return {GbShape::kUnfinished, bytes.size()};
  // Length 1 gives up the lead alone: after 0x81 0x30 0x41, a caller that skips it reads 0x30 and
  // 0x41 as ASCII.
  if (!is_lead(byte_at(bytes, 2))) return {GbShape::kInvalid, 1};
  if (bytes.size() < 4) return {GbShape::kUnfinished, bytes.size()};
  if (!is_digit(byte_at(bytes, 3))) return {GbShape::kInvalid, 1};
  return {GbShape::kFourByte, 4};
}

}  // namespace

GbChar gb_char_at(std::string_view bytes) {
  const unsigned char first = byte_at(bytes, 0);
  if (first < 0x80) return {GbShape::kAscii, 1};
  if (!is_lead(first)) return {GbShape::kInvalid, 1};
  if (bytes.size() < 2) return {GbShape::kUnfinished, 1};
  const unsigned char second = byte_at(bytes, 1);
  if (is_double_byte_trail(second)) return {GbShape::kDoubleByte, 2};
  if (is_digit(second)) return four_byte_char(bytes);
  return {GbShape::kInvalid, 1};
}

}  // namespace tova
