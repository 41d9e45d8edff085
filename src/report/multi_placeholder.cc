#include "report/multi_placeholder.h"

#include <algorithm>

#include "run/field_catalog.h"
#include "text/ascii.h"
#include "text/numbers.h"

namespace tova {
namespace {

// Digits of the number as written without leading zeros.  A number is never
// longer than the digits it was read from, so positions counted this way
// stay inside the text.
size_t decimal_length(uint16_t value) {
  return unsigned_decimal(value).size();
}

}  // namespace

uint16_t highest_placeholder_field(size_t field_count) {
  return static_cast<uint16_t>(
      std::min<size_t>(FieldCatalog::kMaxFields,
                       std::max<size_t>(kFieldsOfEveryTable, field_count)));
}

MultiPlaceholder read_multi_placeholder(const char* star,
                                        uint16_t highest_field) {
  MultiPlaceholder ph;
  const char* at = star + 1;
  if (*at == '#' || *at == '^') {
    ph.kind = *at == '#' ? MultiPlaceholder::Kind::kDate
                         : MultiPlaceholder::Kind::kPageLabel;
    ph.length = 2;
    return ph;
  }
  if (!is_digit(*at)) return ph;
  const uint16_t field = parse_word(at);
  if (field > highest_field) return ph;

  ph.kind = MultiPlaceholder::Kind::kField;
  ph.field = field;
  ph.length = 1 + decimal_length(field);
  const char* sign = star + ph.length;
  if ((*sign == '+' || *sign == '-') && is_digit(sign[1])) {
    const uint16_t records = parse_word(sign + 1);
    ph.offset = *sign == '+' ? records : -int32_t{records};
    ph.length += 1 + decimal_length(records);
  }
  return ph;
}

}  // namespace tova
