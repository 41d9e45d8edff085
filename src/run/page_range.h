// The pages a run prints when it reprints part of a report (after a paper
// jam, say), in the numbers the pages carry: tova counts them as its page
// label does, from /YM=; tova-pdf counts its sheets from 1.  Read from the
// command line by parse_page_range (text/page_range.h).
#pragma once

#include <cstdint>

namespace tova {

struct PageRange {
  // The highest page number a range can name: the page label's largest.
  static constexpr int64_t kHighest = INT32_MAX;

  int64_t first = 0;
  int64_t last = kHighest;

  bool holds(int64_t page) const { return page >= first && page <= last; }
};

}  // namespace tova
