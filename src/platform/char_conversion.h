// One character-set conversion of the C library (iconv), closed with its
// owner, that converts whole characters one at a time.
#pragma once

#include <iconv.h>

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

 private:
  iconv_t cd_;
};

}  // namespace tova
