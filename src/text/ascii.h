// ASCII rules that the program applies to every byte text: upper-casing
// changes only 'a' to 'z', a digit is only '0' to '9'.  GB2312 bytes (0x80
// and above) pass every rule unchanged.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tova {

constexpr char upper_ascii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

constexpr unsigned char upper_ascii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c;
}

constexpr char lower_ascii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
}

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Raises 'a'..'z' to 'A'..'Z' in place, up to the terminating zero.
inline void upper_ascii(char* text) {
  for (; *text != '\0'; ++text) *text = upper_ascii(*text);
}

// A copy of the text with 'a'..'z' raised to 'A'..'Z'.
inline std::string upper_ascii_copy(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) c = upper_ascii(c);
  return copy;
}

// A copy of the text with 'A'..'Z' lowered to 'a'..'z'.
inline std::string lower_ascii_copy(std::string_view text) {
  std::string copy(text);
  for (char& c : copy) c = lower_ascii(c);
  return copy;
}

// Equal when upper-cased.
inline bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return upper_ascii(x) == upper_ascii(y);
         });
}

}  // namespace tova
