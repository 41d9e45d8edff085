#include "platform/char_conversion.h"

namespace tova {

CharConversion::CharConversion(const char* to, const char* from)
    : cd_(iconv_open(to, from)) {}

CharConversion::~CharConversion() {
  if (valid()) iconv_close(cd_);
}

bool CharConversion::valid() const {
  return cd_ != reinterpret_cast<iconv_t>(-1);
}

bool CharConversion::append_converted(std::string_view character,
                                      std::string& out) {
  if (!valid()) return false;
  char converted[16];
  char* in = const_cast<char*>(character.data());
  size_t in_left = character.size();
  char* to = converted;
  size_t to_left = sizeof converted;
  const size_t result = iconv(cd_, &in, &in_left, &to, &to_left);
  if (result == static_cast<size_t>(-1) || in_left != 0) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the start
    return false;
  }
  out.append(converted, sizeof converted - to_left);
  return true;
}

}  // namespace tova
