/*
 * Walks the text character by character, copying single bytes and giving longer ones to the
 * converter; the replaced_ count runs on from call to call.
 */
#include "platform/utf8_text.h"

#include <algorithm>

namespace tova {

std::string Utf8ToGb2312::convert(std::string_view utf8) {
  std::string out;
  convert(utf8, out);
  return out;
}

void Utf8ToGb2312::convert(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const size_t length = utf8_character_length(utf8);
    if (length == 1) {
      out.push_back(utf8[0]);
    } else if (length == 0 ||
               !to_gb2312_.append_converted(utf8.substr(0, length), out)) {
      out.push_back('?');
      ++replaced_;
    }
    // Length 0 still steps over one byte, or the loop would never end.
    utf8.remove_prefix(std::max<size_t>(length, 1));
  }
}

void Utf8ToGb2312::convert_in_place(std::span<char> text) {
  convert(std::string_view(text.data(), text.size()), converted_);
  // The result is complete in converted_ by now, so overwriting the input loses nothing.
  std::fill(text.begin(), text.end(), ' ');
  std::copy_n(converted_.begin(), std::min(converted_.size(), text.size()),
              text.begin());
}

}  // namespace tova
