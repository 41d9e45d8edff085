// What a sample-table generator hands to the closing steps: the rows, the
// width to report, and which rows go into the file.
#pragma once

#include <string>
#include <vector>

namespace tova {

struct GeneratedTable {
  std::vector<std::string> rows;
  int width = 0;
  // The grid keeps untagged heading rows in memory but not in the file.
  bool tagged_rows_only = false;
};

}  // namespace tova
