/*
 * Turns the right arm that box_arms reports into the text for the next column: one blank byte or a
 * two-byte character.
 */
#include "text/box_continuation.h"

#include "text/box_arms.h"

namespace tova {
namespace {

constexpr std::string_view kLight = "\xA9\xA4";  // "─"
constexpr std::string_view kHeavy = "\xA9\xA5";  // "━"
constexpr std::string_view kBlank = " ";

}  // namespace

// The result may view the bytes of gb_char itself, so it must not outlive them.
std::string_view right_continuation(std::string_view gb_char) {
  if (gb_char.size() != 2) return kBlank;
  const auto arms = box_arms(static_cast<unsigned char>(gb_char[0]),
                             static_cast<unsigned char>(gb_char[1]));
  if (!arms || arms->right == Weight::kNone) return kBlank;
  // A dashed line goes on with its own dashes.
  if (arms->dashes != 0) return gb_char;
  return arms->right == Weight::kLight ? kLight : kHeavy;
}

}  // namespace tova
