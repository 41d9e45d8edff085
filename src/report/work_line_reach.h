// How far the lines of a report have written into the work line, so that
// each line starts by clearing only as far as the lines before it wrote,
// not the whole work line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "run/work_line.h"
#include "text/short_copy.h"

namespace tova {

// Every byte of the work line from end() on is zero.  Whatever writes into
// a line beyond the text copied in tells how far it wrote with reached().
class WorkLineReach {
 public:
  // Copies `line` (at most kLineReadLimit bytes of it) into the work line and
  // zero-fills behind it as far as earlier lines wrote.  Returns the length
  // copied.
  size_t start_line(WorkLine& work_line, std::string_view line) {
    const size_t n = std::min(line.size(), kLineReadLimit);
    copy_short(work_line.data(), line.data(), n);
    if (end_ > n) fill_short(work_line.data() + n, '\0', end_ - n);
    end_ = n;
    return n;
  }

  // The bytes in front of `end` may no longer be zero.
  void reached(size_t end) {
    end_ = std::max(end_, std::min(end, kWorkLineSize));
  }

  size_t end() const { return end_; }

 private:
  size_t end_ = kWorkLineSize;  // nothing is known of the line before
};

}  // namespace tova
