// The box-drawing characters of GB2312 (row 9, 0xA9A4 to 0xA9EF): for each,
// which of its four arms from the middle of its cells it draws, and how
// heavy.  The one home of their shapes: a PDF page draws them as lines that
// join their neighbours, a UTF-8 terminal carries a right arm on into the
// column it leaves free.
#pragma once

#include <cstdint>
#include <optional>

namespace tova {

enum class Weight : uint8_t { kNone = 0, kLight = 1, kHeavy = 2 };

struct BoxArms {
  Weight up, down, left, right;
  uint8_t dashes;  // 0 for a solid line, else 3 or 4 dashes across the cell
};

// The arms of the character `lead` `trail`, or nothing when it is no
// box-drawing character.
std::optional<BoxArms> box_arms(unsigned char lead, unsigned char trail);

}  // namespace tova
