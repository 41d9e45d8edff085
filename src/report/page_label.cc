#include "report/page_label.h"

#include "text/numbers.h"

namespace tova {
namespace {

// "第 "
constexpr char kPageBefore[] = "\xB5\xDA ";
// " 页"
constexpr char kPageAfter[] = " \xD2\xB3";

}  // namespace

std::string page_label(uint16_t page_number) {
  return kPageBefore + signed_decimal(page_number) + kPageAfter;
}

}  // namespace tova
