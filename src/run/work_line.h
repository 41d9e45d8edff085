// The driver's two work buffers: the work line, in which every output line
// is built and edited in place, and the work text for short answers.  Every
// limit on a line's length is derived from the work line's size here.
#pragma once

#include <array>
#include <cstddef>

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

}  // namespace tova
