// The character set of a text file the run reads (a parameter file, a sample
// table), told from its bytes.  TOVA's files are GB2312; today's editors
// write UTF-8, often behind a byte-order mark.  A file that is valid UTF-8
// and holds a byte above 0x7F is taken as UTF-8: GB2312 text with a
// box-drawing character or more than a few Chinese characters never is,
// though a single character such as 模 can be.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tova {

// How a file's text was taken.
struct TextTaken {
  bool from_utf8 = false;  // UTF-8 text, converted to GB2312
  size_t replaced = 0;     // its characters that GB2312 lacks, now '?'
};

// The GB2312 text of a text file's bytes.  Only the bytes in front of the
// first 0x1A count, since DOS text mode ends there.  A byte-order mark in
// front is dropped, whatever text follows it.  UTF-8 text becomes GB2312,
// each character that GB2312 lacks a '?'; any other text stays as it is.
std::string gb2312_text_of(std::string_view bytes, TextTaken& taken);

}  // namespace tova
