/*
 * Converts whole strings between UTF-8 and the GB encodings through one iconv helper, which throws
 * on text it cannot convert rather than returning a part.
 */
#include "support/gb.h"

#include <iconv.h>

#include <stdexcept>

namespace tova::testing {
namespace {

std::string convert(std::string_view text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error("iconv_open");
  std::string in(text);
  // Room for four output bytes per input byte and four more: 2 bytes of input get 12.
  std::string out(in.size() * 4 + 4, '\0');
  char* in_p = in.data();
  size_t in_left = in.size();
  char* out_p = out.data();
  size_t out_left = out.size();
  const size_t r = iconv(cd, &in_p, &in_left, &out_p, &out_left);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) throw std::runtime_error("iconv: bad text");
  // out_left is the room not used, so this cuts the zero padding off.
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

std::string gb(std::string_view utf8_text) {
  return convert(utf8_text, "GB2312", "UTF-8");
}

// Decodes as GB18030, which contains GB2312, so it accepts more characters than gb() can produce.
std::string utf8(std::string_view gb_text) {
  return convert(gb_text, "UTF-8", "GB18030");
}

}  // namespace tova::testing
