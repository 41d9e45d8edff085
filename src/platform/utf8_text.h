// UTF-8 text in GB2312, for the tables, parameter files and sample tables
// that today's programs write in UTF-8: a character that GB2312 lacks
// becomes one '?', and so does every byte that begins no UTF-8 character.
// GB2312 never takes more bytes than UTF-8 for a character, so a value's
// converted text always fits the field.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/char_conversion.h"
#include "text/utf8_chars.h"

namespace tova {

class Utf8ToGb2312 {
 public:
  Utf8ToGb2312() : to_gb2312_("GB2312", "UTF-8") {}

  // False when the C library cannot convert from UTF-8 to GB2312.
  bool valid() const { return to_gb2312_.valid(); }

  // The GB2312 form of the UTF-8 text.
  std::string convert(std::string_view utf8);
  // The same in `out`, whose bytes it replaces (`utf8` must not view them):
  // a buffer kept from call to call converts record after record without
  // allocating.
  void convert(std::string_view utf8, std::string& out);

  // How many characters and bytes became '?' since the converter was made.
  size_t replaced() const { return replaced_; }

  // Replaces the text with its GB2312 form followed by blanks up to its
  // length.
  void convert_in_place(std::span<char> text);

 private:
  CharConversion to_gb2312_;
  size_t replaced_ = 0;
  // convert_in_place's converted text, kept for the next value.
  std::string converted_;
};

}  // namespace tova
