/*
 * Opens a table file, dropping the earlier table's state only on success.
 */
#include "dbf/table_file.h"

namespace tova {

bool TableFile::open(const std::string& path) {
  if (!file_.open(path)) return false;
  utf8_.reset();
  memo_.reset();
  missing_memo_.clear();
  texts_ = Texts::kNotWatched;
  return true;
}

}  // namespace tova
