/*
 * Opens a descriptor for each call, converts the text in one pass and closes the descriptor before
 * judging the outcome. A result needs the input fully consumed and the final flush done.
 */
#include "platform/charset.h"

#include <iconv.h>

namespace tova {

std::optional<std::string> converted(std::string_view text, const char* to,
                                     const char* from) {
  const iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Four bytes a byte is room enough between any two of these sets.
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  char* put = out.data();
  size_t out_left = out.size();
  const size_t result = iconv(cd, &in, &in_left, &put, &out_left);
  const bool whole =
      result != static_cast<size_t>(-1) && in_left == 0 &&
      iconv(cd, nullptr, nullptr, &put, &out_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!whole) return std::nullopt;
  // Two bytes of text get 12 of room; if 3 are written, out_left is 9 and 3 remain.
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace tova
