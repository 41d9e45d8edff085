#include "text/box_continuation.h"

#include <array>
#include <cstddef>

namespace tova {
namespace {

constexpr unsigned char kBoxRow = 0xA9;
constexpr unsigned char kFirstBox = 0xA4;  // "─"
constexpr unsigned char kLastBox = 0xEF;   // "╋"

// The right arm of each character from "─" to "╋", in GB2312 order (which
// is the order of the box-drawing block U+2500..U+254B): L light, H heavy,
// S a dashed horizontal line, - no arm to the right.
constexpr std::string_view kRightArms =
    "LH--SS--SS--"  // ─ ━ │ ┃ ┄ ┅ ┆ ┇ ┈ ┉ ┊ ┋
    "LHLH----"      // ┌ ┍ ┎ ┏ ┐ ┑ ┒ ┓
    "LHLH----"      // └ ┕ ┖ ┗ ┘ ┙ ┚ ┛
    "LHLLLHHH"      // ├ ┝ ┞ ┟ ┠ ┡ ┢ ┣
    "--------"      // ┤ ┥ ┦ ┧ ┨ ┩ ┪ ┫
    "LLHHLLHH"      // ┬ ┭ ┮ ┯ ┰ ┱ ┲ ┳
    "LLHHLLHH"      // ┴ ┵ ┶ ┷ ┸ ┹ ┺ ┻
    "LLHHLLLLHLHHHLHH";  // ┼ ┽ ┾ ┿ ╀ ╁ ╂ ╃ ╄ ╅ ╆ ╇ ╈ ╉ ╊ ╋
static_assert(kRightArms.size() == kLastBox - kFirstBox + 1);

constexpr std::string_view kLight = "\xA9\xA4";  // "─"
constexpr std::string_view kHeavy = "\xA9\xA5";  // "━"
constexpr std::string_view kBlank = " ";

}  // namespace

std::string_view right_continuation(std::string_view gb_char) {
  if (gb_char.size() != 2 ||
      static_cast<unsigned char>(gb_char[0]) != kBoxRow) {
    return kBlank;
  }
  const auto trail = static_cast<unsigned char>(gb_char[1]);
  if (trail < kFirstBox || trail > kLastBox) return kBlank;
  switch (kRightArms[static_cast<size_t>(trail - kFirstBox)]) {
    case 'L':
      return kLight;
    case 'H':
      return kHeavy;
    case 'S':
      return gb_char;
    default:
      return kBlank;
  }
}

}  // namespace tova
