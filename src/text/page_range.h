// A range of pages (run/page_range.h) as the command line writes it:
// FIRST-LAST, FIRST- (to the end), -LAST (from the start) or a single page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run/page_range.h"

namespace tova {

// The range written in `text`: whole numbers of 0 to PageRange::kHighest,
// no blanks and no signs.  Nothing, with the reason in `error`, for any
// other text and for a first page behind the last.
std::optional<PageRange> parse_page_range(std::string_view text,
                                          std::string& error);

// The range in its shortest form: "1500-", "3-5", "-20", "7".
std::string page_range_text(const PageRange& range);

}  // namespace tova
