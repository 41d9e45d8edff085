#include "text/utf8_chars.h"

namespace tova {
namespace {

// Whether `b` may stand at `index` (1 to 3) of a character begun by
// `lead`.  The second byte's range rules out overlong forms, surrogates and
// code points past U+10FFFF; every other byte is any continuation byte.
bool may_continue(unsigned char lead, size_t index, unsigned char b) {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (index == 1) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  return b >= low && b <= high;
}

// A character begun by the last bytes of a text and cut short by its end:
// the bytes there are the start of a well-formed one.
bool is_cut_character(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  const size_t length = utf8_sequence_length(lead);
  if (length <= rest.size()) return false;
  for (size_t i = 1; i < rest.size(); ++i) {
    if (!may_continue(lead, i, static_cast<unsigned char>(rest[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

size_t utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they give 0.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

size_t utf8_character_length(std::string_view text) {
  if (text.empty()) return 0;
  const auto at = [&](size_t i) -> unsigned char {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
  };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  const size_t length = utf8_sequence_length(lead);
  if (length == 0) return 0;
  for (size_t i = 1; i < length; ++i) {
    if (!may_continue(lead, i, at(i))) return 0;
  }
  return length;
}

Utf8Reading utf8_reading(std::string_view text, bool end_may_cut) {
  Utf8Reading reading = Utf8Reading::kAscii;
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const size_t length = utf8_character_length(text.substr(i));
    if (length == 0) {
      return end_may_cut && is_cut_character(text.substr(i))
                 ? Utf8Reading::kBeyondAscii
                 : Utf8Reading::kNotUtf8;
    }
    reading = Utf8Reading::kBeyondAscii;
    i += length;
  }
  return reading;
}

}  // namespace tova
