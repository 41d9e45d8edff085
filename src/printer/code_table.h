// The printer control codes called up by "^A" to "^Z" in sample tables,
// taken from the word processor's configuration file ZOLK40.DAT, and the way
// a letter's code is found in them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tova {

struct Run;

// 200 bytes: the index entries of A..Z (bytes 0..25), the end entry that
// closes Z (byte 26), then the code bytes.  An entry value v designates table
// byte v - 11, so the first byte behind the index has the value 38.
struct PrinterCodeTable {
  static constexpr int kSize = 200;
  static constexpr int kLetters = 26;
  static constexpr int kEndEntry = kLetters;
  static constexpr int kValueOfFirstByte = 11;
  static constexpr int kFirstCodeValue = kValueOfFirstByte + kLetters + 1;
  static constexpr int kEndValueLimit = kValueOfFirstByte + kSize;
  std::array<uint8_t, kSize> bytes{};
};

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

// Fills run.codes from ZOLK40.DAT in the current directory, else from the
// system copy; ends the run with code 7 when neither can be opened.
void load_printer_codes(Run& run);

}  // namespace tova
