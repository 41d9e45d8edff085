#include "dbf/memo_text.h"

#include <algorithm>

#include "dbf/utf8_text.h"
#include "text/gb_chars.h"
#include "text/short_copy.h"

namespace tova {
namespace {

// A GB2312 character's bytes are 0xA1 and above.
constexpr unsigned char kFirstHighByte = 0xA1;
constexpr unsigned char kSoftLineEnd = 0x8D;

// Puts the text of `stored` into `out` as far as `limit` bytes, each line
// end and control byte a blank.  Returns how far it wrote; `out` holds room
// for `limit` bytes.
size_t merge_line_ends(std::string_view stored, bool utf8, char* out,
                       size_t limit) {
  size_t written = 0;
  for (size_t i = 0; i < stored.size() && written < limit; ++i) {
    const auto c = static_cast<unsigned char>(stored[i]);
    const bool next_is_lf = i + 1 < stored.size() && stored[i + 1] == '\n';
    if ((c == '\r' || (c == kSoftLineEnd && !utf8)) && next_is_lf) ++i;
    out[written++] = c < 0x20 || (c == kSoftLineEnd && !utf8 && next_is_lf)
                         ? ' '
                         : static_cast<char>(c);
  }
  return written;
}

// Copies `text` into `shown`, cut at a whole character when longer, and
// fills the rest with blanks.
void put_cut(std::string_view text, std::span<char> shown) {
  size_t length = text.size();
  if (length > shown.size()) {
    length = whole_character_length(text.data(), shown.size(), kFirstHighByte);
  }
  std::copy_n(text.begin(), length, shown.begin());
  std::fill(shown.begin() + static_cast<ptrdiff_t>(length), shown.end(), ' ');
}

}  // namespace

void show_memo_text(std::string_view stored, Utf8ToGb2312* utf8,
                    std::span<char> shown, std::string& scratch) {
  // One byte more than is shown tells whether the text must be cut.
  const size_t limit = utf8 != nullptr ? stored.size() : shown.size() + 1;
  scratch.resize(std::min(stored.size(), limit));
  scratch.resize(
      merge_line_ends(stored, utf8 != nullptr, scratch.data(), scratch.size()));
  if (utf8 != nullptr) {
    put_cut(utf8->convert(scratch), shown);
  } else {
    put_cut(scratch, shown);
  }
}

}  // namespace tova
