// The printer control codes called up by "^A" to "^Z" in sample tables, as
// read from the word processor's configuration file ZOLK40.DAT.
#pragma once

#include <array>
#include <cstdint>

namespace tova {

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

}  // namespace tova
