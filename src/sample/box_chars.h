// The GB2312 box-drawing characters of the generated sample tables: the
// grid's box and the record card are drawn with the same four kinds of row.
#pragma once

#include <string_view>

namespace tova {

// The characters of one kind of row: its left edge, the fill (once per two
// bytes of width), the character between two columns, and its right edge.
struct BoxStyle {
  std::string_view left;
  std::string_view fill;
  std::string_view between;
  std::string_view right;
};

// "┏", "━", "┯", "┓"
inline constexpr BoxStyle kTopBorder{"\xA9\xB3", "\xA9\xA5", "\xA9\xD3",
                                     "\xA9\xB7"};
// "┃", two blanks, "│", "┃"
inline constexpr BoxStyle kInterior{"\xA9\xA7", "  ", "\xA9\xA6", "\xA9\xA7"};
// "┠", "─", "┼", "┨"
inline constexpr BoxStyle kSeparator{"\xA9\xC4", "\xA9\xA4", "\xA9\xE0",
                                     "\xA9\xCC"};
// "┗", "━", "┷", "┛"
inline constexpr BoxStyle kBottomBorder{"\xA9\xBB", "\xA9\xA5", "\xA9\xDB",
                                        "\xA9\xBF"};

}  // namespace tova
