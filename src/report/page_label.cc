/*
 * Joins prefix, page number and suffix into the label's own fixed buffer.
 */
#include "report/page_label.h"

#include "text/numbers.h"

namespace tova {
namespace {

// "第 "
constexpr char kPageBefore[] = "\xB5\xDA ";
// " 页"
constexpr char kPageAfter[] = " \xD2\xB3";

}  // namespace

PageLabel::PageLabel(uint32_t page_number) {
  const Decimal number(as_signed(page_number));
  for (std::string_view part : {std::string_view(kPageBefore), number.text(),
                                std::string_view(kPageAfter)}) {
    // copy() does not check the destination's size; the signed number's 11 characters at most keep
    // the total within 17 bytes.
    part.copy(bytes_.data() + length_, part.size());
    length_ += part.size();
  }
}

}  // namespace tova
