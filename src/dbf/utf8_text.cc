/*
 * Measures the UTF-8 character at the front of a text and converts whole texts to GB2312 one
 * character at a time. The converter walks the input by the measured lengths, hands each
 * multi-byte character to to_gb2312_, and writes '?' for what it cannot read or convert. The
 * in-place form fits the result back into a field of fixed size.
 */
#include "dbf/utf8_text.h"

#include <algorithm>

namespace tova {
namespace {

bool is_continuation(unsigned char b, unsigned char low = 0x80,
                     unsigned char high = 0xBF) {
  return b >= low && b <= high;
}

}  // namespace

size_t utf8_character_length(std::string_view text) {
  if (text.empty()) return 0;
  // Past the end this gives 0, which is no continuation byte, so a character cut short is refused
  // without a length check.
  const auto at = [&](size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!is_continuation(at(1), low, high)) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!is_continuation(at(i))) return 0;
  }
  return length;
}

std::string Utf8ToGb2312::convert(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const size_t length = utf8_character_length(utf8);
    if (length == 1) {
      out.push_back(utf8[0]);
    } else if (length == 0 ||
               !to_gb2312_.append_converted(utf8.substr(0, length), out)) {
      out.push_back('?');
    }
    utf8.remove_prefix(std::max<size_t>(length, 1));
  }
  return out;
}

void Utf8ToGb2312::convert_in_place(std::span<char> text) {
  const std::string converted =
      convert(std::string_view(text.data(), text.size()));
  // The result is already a separate string, so the field can be blanked first; a shorter result
  // leaves spaces behind it.
  std::fill(text.begin(), text.end(), ' ');
  std::copy_n(converted.begin(), std::min(converted.size(), text.size()),
              text.begin());
}

}  // namespace tova
