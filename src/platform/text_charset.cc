/*
 * Cuts the text at the first end-of-file byte, drops a byte-order mark and converts only what
 * reads as UTF-8 beyond ASCII.
 */
#include "platform/text_charset.h"

#include "platform/utf8_text.h"
#include "text/dos_text.h"
#include "text/utf8_chars.h"

namespace tova {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string gb2312_text_of(std::string_view bytes, TextTaken& taken) {
  taken = TextTaken();
  // Without such a byte find returns npos, and substr then keeps the whole text.
  bytes = bytes.substr(0, bytes.find(kEndOfFileByte));
  if (bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  if (utf8_reading(bytes) != Utf8Reading::kBeyondAscii) {
    return std::string(bytes);
  }
  Utf8ToGb2312 to_gb2312;
  if (!to_gb2312.valid()) return std::string(bytes);
  std::string text = to_gb2312.convert(bytes);
  taken.from_utf8 = true;
  taken.replaced = to_gb2312.replaced();
  return text;
}

}  // namespace tova
