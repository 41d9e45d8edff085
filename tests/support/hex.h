// Bytes written as hexadecimal digits, so that tests and their helper
// programs can pass GB2312 texts through argument lists and ASCII reports.
#pragma once

#include <string>
#include <string_view>

namespace tova::testing {

inline std::string hex_of(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// The bytes of a text of hexadecimal digit pairs; an odd last digit is
// dropped.
inline std::string bytes_of_hex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(
        std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

}  // namespace tova::testing
