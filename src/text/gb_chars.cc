/*
 * Finds character boundaries in GB-encoded bytes. gb_char_at classifies the character at the front
 * by its lead and following bytes, and is_control_char builds on it to recognise four-byte
 * controls. The two length functions work apart from it, with a simpler rule that pairs bytes from
 * 0xA1 up and knows no four-byte forms.
 */
#include "text/gb_chars.h"

#include <algorithm>

#include "text/ascii.h"

namespace tova {
namespace {

constexpr unsigned char kFirstHighByte = 0xA1;

bool is_lead(unsigned char b) {
  return b >= 0x81 && b <= 0xFE;
}
bool is_double_byte_trail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

unsigned char byte_at(std::string_view bytes, size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// The four-byte form: the first two bytes, a lead and a digit, are known.
GbChar four_byte_char(std::string_view bytes) {
  if (bytes.size() < 3) return {GbShape::kUnfinished, bytes.size()};
  // An invalid form has length 1, so a caller that steps by length looks at the digit again as a
  // character of its own.
  if (!is_lead(byte_at(bytes, 2))) return {GbShape::kInvalid, 1};
  if (bytes.size() < 4) return {GbShape::kUnfinished, bytes.size()};
  if (!is_digit(bytes[3])) return {GbShape::kInvalid, 1};
  return {GbShape::kFourByte, 4};
}

}  // namespace

GbChar gb_char_at(std::string_view bytes) {
  // Reads the first byte unchecked, so `bytes` must not be empty.
  const unsigned char first = byte_at(bytes, 0);
  if (first < 0x80) return {GbShape::kAscii, 1};
  if (!is_lead(first)) return {GbShape::kInvalid, 1};
  if (bytes.size() < 2) return {GbShape::kUnfinished, 1};
  const unsigned char second = byte_at(bytes, 1);
  if (is_double_byte_trail(second)) return {GbShape::kDoubleByte, 2};
  if (is_digit(bytes[1])) return four_byte_char(bytes);
  return {GbShape::kInvalid, 1};
}

bool is_control_char(std::string_view character) {
  if (character.empty()) return false;
  const unsigned char first = byte_at(character, 0);
  if (first < 0x20 || first == 0x7F) return true;
  if (first != 0x81 || character.size() < 4 ||
      gb_char_at(character).shape != GbShape::kFourByte) {
    return false;
  }
  // The four-byte forms count from 81 30 81 30 up, U+0080 first; the 32 C1
  // controls are the first 32 of them: 81 30 81 30 .. 81 30 84 31.
  const int index = (byte_at(character, 1) - 0x30) * 1260 +
                    (byte_at(character, 2) - 0x81) * 10 +
                    (byte_at(character, 3) - 0x30);
  // 81 30 84 31 gives 3 * 10 + 1 = 31, the last control; 81 30 84 32 gives 32 and is none.
  return index < 32;
}

size_t whole_character_length(const char* text, size_t n,
                              unsigned char last_byte_threshold) {
  if (n == 0) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  if (bytes[n - 1] < last_byte_threshold) return n;
  // Counts the unbroken run of high bytes that ends at the last byte, which is counted whatever
  // its value.
  size_t run = 1;
  for (size_t i = n - 1; i > 0 && bytes[i - 1] >= kFirstHighByte && run < n;
       --i) {
    ++run;
  }
  // Pairs fill the run from its start, so an odd run leaves a lone lead byte at the end: 41 B0 A1
  // B0 has a run of 3 and is cut to 3 bytes.
  return run % 2 == 1 ? n - 1 : n;
}

size_t whole_chars_within(std::string_view text, size_t limit) {
  size_t length = 0;
  while (length < text.size()) {
    const bool is_double = byte_at(text, length) >= kFirstHighByte;
    // A lead byte at the very end has no second byte to pair with.
    const size_t next = std::min(length + (is_double ? 2 : 1), text.size());
    // With two double-byte characters and a limit of 3, the second would end at 4, so the result
    // is 2.
    if (next > limit) break;
    length = next;
  }
  return length;
}

}  // namespace tova
