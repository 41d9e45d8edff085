// A memo's text as a field value: its line ends and control bytes made
// blanks, a UTF-8 table's text in GB2312, cut to the memo's shown width at a
// whole character and filled with blanks behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tova {

class Utf8ToGb2312;

// The bytes a memo is shown in: a memo field's Field::width.
inline constexpr uint16_t kMemoWidth = 4000;

// The stored bytes that always make kMemoWidth shown bytes, or the whole
// memo: no shown byte comes from more than 4 stored ones (a UTF-8 character
// that GB2312 lacks becomes one '?'; a line end is at most 2 bytes), and
// the last stored character may be cut, which a few bytes more make good.
inline constexpr size_t kMemoBytesRead = 4 * size_t{kMemoWidth} + 8;

// Writes the shown text of `stored` (a memo's bytes, or their first
// kMemoBytesRead) into `shown`: every line end (CR LF, a lone CR or LF and,
// except in a UTF-8 table, dBASE's soft line end 0x8D 0x0A) one blank,
// every other byte below 0x20 a blank; converted to GB2312 through `utf8`
// when the table is UTF-8 (else nullptr); cut at the last whole GB2312
// character that fits.  Returns the text's length; blanks follow it to the
// end of `shown`.  `shown` holds blanks from `blank_from` on, as the text
// before left it, so that only the bytes between are blanked.  `scratch`
// holds a UTF-8 text's GB2312 form on its way; it is kept between calls so
// that loading records does not allocate.
size_t show_memo_text(std::string_view stored, Utf8ToGb2312* utf8,
                      std::span<char> shown, size_t blank_from,
                      std::string& scratch);

}  // namespace tova
