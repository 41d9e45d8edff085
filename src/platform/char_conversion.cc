/*
 * Keeps one iconv descriptor open from constructor to destructor and reuses it for every call, so
 * state left by one conversion would reach the next. Both methods therefore reset it after a
 * failure, and converted_text after a success too. A failed open stays as the value -1, which
 * valid() tests before anything touches the descriptor.
 */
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
  // Output lands here first, so a failure leaves `out` untouched; a result over 16 bytes fails as
  // well.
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

std::optional<std::string> CharConversion::converted_text(
    std::string_view text) {
  if (!valid()) return std::nullopt;
  // Four bytes a byte is room enough between any two of the sets used.
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* to = out.data();
  size_t to_left = out.size();
  // The last call, with no input, writes any closing shift sequence, so it must come before the
  // resize.
  const bool whole =
      iconv(cd_, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1) &&
      in_left == 0 &&
      iconv(cd_, nullptr, nullptr, &to, &to_left) != static_cast<size_t>(-1);
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the start
  if (!whole) return std::nullopt;
  // A 3-byte text gets 16 bytes of room; with 6 written, to_left is 10 and the size becomes 6.
  out.resize(out.size() - to_left);
  return out;
}

}  // namespace tova
