// The pages a run prints when it reprints part of a report (after a paper
// jam, say): FIRST-LAST, FIRST- (to the end), -LAST (from the start) or a
// single page, in the numbers the pages carry.  tova counts them as its
// page label does, from /YM=; tova-pdf counts its sheets from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tova {

struct PageRange {
  // The highest page number a range can name: the page label's largest.
  static constexpr int64_t kHighest = INT32_MAX;

  int64_t first = 0;
  int64_t last = kHighest;

  bool holds(int64_t page) const { return page >= first && page <= last; }
  // The range as it was given, in its shortest form: "1500-", "3-5", "7".
  std::string text() const;
};

// The range written in `text`: whole numbers of 0 to kHighest, no blanks
// and no signs.  Nothing, with the reason in `error`, for any other text and
// for a first page behind the last.
std::optional<PageRange> parse_page_range(std::string_view text,
                                          std::string& error);

}  // namespace tova
