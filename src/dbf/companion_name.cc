/*
 * Swaps everything from the last dot: "STAFF.DBF" with ".DBT" gives "STAFF.DBT"; without a dot,
 * `extension` is appended.
 */
#include "dbf/companion_name.h"

namespace tova {

std::string companion_name(std::string_view dbf_name,
                           std::string_view extension) {
  std::string name(dbf_name);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  name += extension;
  return name;
}

}  // namespace tova
