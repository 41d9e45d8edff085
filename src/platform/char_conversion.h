// One character-set conversion of the C library (iconv), closed with its
// owner, that converts whole characters one at a time, or a whole short text
// (a file name) at once.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace tova {

class CharConversion {
 public:
  CharConversion(const char* to, const char* from);
  ~CharConversion();
  CharConversion(const CharConversion&) = delete;
  CharConversion& operator=(const CharConversion&) = delete;

  // False when the C library cannot convert between the two sets.
  bool valid() const;

  // Converts one whole character and appends it; false, with nothing
  // appended, when the character has no counterpart.
  bool append_converted(std::string_view character, std::string& out);

  // The whole text converted; nullopt when it holds a byte sequence that is
  // no character of the source set, a character the target set lacks, or
  // the conversion is not valid.
  std::optional<std::string> converted_text(std::string_view text);

 private:
  iconv_t cd_;
};

}  // namespace tova
