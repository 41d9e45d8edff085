/*
 * Overwrites part of a row in place, leaving its length unchanged.
 */
#include "sample/row_text.h"

#include <algorithm>

namespace tova {

void put_text(std::string& row, size_t at, std::string_view text) {
  // Also keeps the subtraction below from wrapping around.
  if (at >= row.size()) return;
  const size_t kept = std::min(text.size(), row.size() - at);
  row.replace(at, kept, text.substr(0, kept));
}

}  // namespace tova
