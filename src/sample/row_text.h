// Editing the rows of a generated sample table: overwrites that never reach
// past the row, and centring.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tova {

// Overwrites the row's bytes from `at` on with `text`; the bytes that would
// fall behind the row's end are left out.
void put_text(std::string& row, size_t at, std::string_view text);

// Where a text of `length` bytes starts when centred in `space` bytes
// (rounded down; 0 when it does not fit).
inline size_t centred(size_t space, size_t length) {
  return length < space ? (space - length) / 2 : 0;
}

}  // namespace tova
