// How a GB2312 box-drawing character continues to its right.  On paper and
// on a GB2312 screen each takes two columns; a UTF-8 terminal draws it in
// one, and the column it leaves free must carry on the character's line, so
// that a rule is drawn without gaps: "━" behind "┏", "━" and "┯", a blank
// behind "┓" and "┃".
#pragma once

#include <string_view>

namespace tova {

// The GB2312 character that fills the column right of `gb_char` (two
// bytes): for a box-drawing character of row 9 (0xA9A4..0xA9EF) with an arm
// to the right, the horizontal line of that arm's weight ("─" light, "━"
// heavy; a dashed line continues with itself); otherwise a blank.
std::string_view right_continuation(std::string_view gb_char);

}  // namespace tova
