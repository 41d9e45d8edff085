#include "dbf/memo_text.h"

#include <algorithm>
#include <cstring>

#include "platform/utf8_text.h"
#include "text/gb_chars.h"

namespace tova {
namespace {

// A GB2312 character's bytes are 0xA1 and above.
constexpr unsigned char kFirstHighByte = 0xA1;
constexpr unsigned char kSoftLineEnd = 0x8D;

bool ends_a_run(unsigned char c) {
  return c < 0x20 || c == kSoftLineEnd;
}

struct Merged {
  size_t written;
  size_t read;
};

// Puts the text of `stored` into `out` as far as `limit` bytes, each line
// end and control byte a blank.  Runs of other bytes are copied whole.
Merged merge_line_ends(std::string_view stored, char* out, size_t limit) {
  size_t written = 0;
  size_t i = 0;
  while (i < stored.size() && written < limit) {
    size_t end = i;
    while (end < stored.size() &&
           !ends_a_run(static_cast<unsigned char>(stored[end]))) {
      ++end;
    }
    const size_t run = std::min(end - i, limit - written);
    std::memcpy(out + written, stored.data() + i, run);
    written += run;
    i += run;
    if (i == stored.size() || written == limit) break;
    const auto c = static_cast<unsigned char>(stored[i]);
    const bool next_is_lf = i + 1 < stored.size() && stored[i + 1] == '\n';
    if (c == kSoftLineEnd && !next_is_lf) {
      out[written++] = static_cast<char>(c);  // part of a character
    } else {
      out[written++] = ' ';
      if ((c == '\r' || c == kSoftLineEnd) && next_is_lf) ++i;
    }
    ++i;
  }
  return {written, i};
}

}  // namespace

size_t show_memo_text(std::string_view stored, Utf8ToGb2312* utf8,
                      std::span<char> shown, size_t blank_from,
                      std::string& scratch) {
  // A UTF-8 text is converted before its line ends are merged: the
  // conversion keeps every byte below 0x80 as it is, and its GB2312 holds
  // no 0x8D, so that 0x8D 0x0A, part of a UTF-8 character, is no soft line
  // end there.
  std::string_view text = stored;
  if (utf8 != nullptr) {
    utf8->convert(stored, scratch);
    text = scratch;
  }
  const Merged merged = merge_line_ends(text, shown.data(), shown.size());
  const size_t written = merged.written;
  const bool longer = merged.read < text.size();
  const size_t length =
      longer ? whole_character_length(shown.data(), written, kFirstHighByte)
             : written;
  // Blank what this text did not write over and what a longer one before
  // left, and the half character that a cut dropped.
  const size_t blank_end =
      std::min(std::max(blank_from, written), shown.size());
  std::fill(shown.begin() + static_cast<ptrdiff_t>(length),
            shown.begin() + static_cast<ptrdiff_t>(blank_end), ' ');
  return length;
}

}  // namespace tova
