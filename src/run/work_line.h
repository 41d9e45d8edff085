// The driver's two work buffers: the work line, in which every output line
// is built and edited in place, and the work text for short answers.  Every
// limit on a line's length is derived from the work line's size here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace tova {

inline constexpr size_t kWorkLineSize = 1502;
inline constexpr size_t kWorkTextSize = 30;

// The work line's last two bytes stay zero: a line read into it, or copied
// from the template, ends before them, and the engines never place a column
// there, so that every line built in it stays terminated.
inline constexpr size_t kWorkLineTextEnd = kWorkLineSize - 2;
// The longest line piece read from a parameter or sample file, and the
// longest template line copied into the work line.
inline constexpr size_t kLineReadLimit = kWorkLineTextEnd - 1;

using WorkLine = std::array<char, kWorkLineSize>;
using WorkText = std::array<char, kWorkTextSize>;

// Copies `line` (at most kLineReadLimit bytes of it) into the work line and
// zero-fills the rest, so that a text written past the line's end still
// leaves a terminated line.  Returns the length copied.
inline size_t copy_to_work_line(WorkLine& work_line, std::string_view line) {
  const size_t n = std::min(line.size(), kLineReadLimit);
  std::copy_n(line.begin(), n, work_line.begin());
  std::fill(work_line.begin() + static_cast<std::ptrdiff_t>(n), work_line.end(),
            '\0');
  return n;
}

// How far the lines of a report have written into the work line: every byte
// from end() on is zero.  Each line then starts by clearing only as far as
// the lines before it wrote, not the whole work line; whatever writes into a
// line beyond the text copied in tells how far it wrote with reached().
class WorkLineReach {
 public:
  // Copies `line` (at most kLineReadLimit bytes of it) into the work line and
  // zero-fills behind it as far as earlier lines wrote.  Returns the length
  // copied.
  size_t start_line(WorkLine& work_line, std::string_view line) {
    const size_t n = std::min(line.size(), kLineReadLimit);
    std::copy_n(line.begin(), n, work_line.begin());
    if (end_ > n) {
      std::fill(work_line.begin() + static_cast<std::ptrdiff_t>(n),
                work_line.begin() + static_cast<std::ptrdiff_t>(end_), '\0');
    }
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
