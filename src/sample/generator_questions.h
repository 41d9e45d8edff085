// The operator's questions that both sample-table generators ask: whether to
// print a field, and the report's title.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "run/field_catalog.h"

namespace tova {

struct Run;

// Prints `head`, the field name and `tail` and reads a key.  'N' is echoed
// as the line "N" and gives false; any other key gives true, and the caller
// echoes the "Y".  A question asked again after a refusal counts as 'N' once
// the input has ended, since no further answer could change the outcome.
bool wants_field(Run& run, std::string_view head, std::string_view name,
                 std::string_view tail, bool asked_again);

// Asks about every field a generated table can show (all but memo fields
// without a memo file and the fields that always show blank, up to the most
// a table may have), in field order, with `head`, the field's name and
// `tail`.  For a field the operator wants, `fits(number, field)`
// takes it and returns true, or says why it does not fit and returns false;
// then the question is asked again.
template <typename Fits>
void ask_each_field(Run& run, const FieldCatalog& catalog,
                    std::string_view head, std::string_view tail, Fits fits) {
  const size_t count =
      std::min<size_t>(catalog.fields.size(), FieldCatalog::kMaxFields);
  for (size_t i = 0; i < count; ++i) {
    const Field& field = catalog.fields[i];
    if ((field.type == 'M' && !field.memo) || field.hidden()) continue;
    for (bool asked_again = false;; asked_again = true) {
      if (!wants_field(run, head, field.name, tail, asked_again)) break;
      if (fits(static_cast<int>(i + 1), field)) break;
    }
  }
}

// Asks for the title (read into work_line).  An answer shorter than 2 bytes
// gives the table's name followed by `default_tail`.  The title is cut to at
// most `width` bytes of whole characters.
std::string ask_title(Run& run, std::string_view default_tail, size_t width);

}  // namespace tova
