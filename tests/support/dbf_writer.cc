#include "support/dbf_writer.h"

#include <shapefil.h>

#include <filesystem>
#include <stdexcept>

#include "support/files.h"

namespace tova::testing {

void write_dbf(const std::string& path,
               const std::vector<FieldDefinition>& fields,
               const std::vector<Row>& rows, const std::vector<int>& deleted) {
  // The writer gives every table the extension ".dbf"; the table is moved
  // to its name afterwards.
  const auto dir = std::filesystem::path(path).parent_path();
  const std::string staging = (dir / "fixture-staging").string();
  DBFHandle dbf = DBFCreate(staging.c_str());
  if (dbf == nullptr) throw std::runtime_error("DBFCreate " + path);
  for (const FieldDefinition& f : fields) {
    if (DBFAddNativeFieldType(dbf, f.name.c_str(), f.type, f.length,
                              f.decimals) < 0) {
      DBFClose(dbf);
      throw std::runtime_error("DBFAddNativeFieldType " + f.name);
    }
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t f = 0; f < rows[r].size(); ++f) {
      std::string value = rows[r][f];
      DBFWriteAttributeDirectly(dbf, static_cast<int>(r), static_cast<int>(f),
                                value.data());
    }
  }
  for (int r : deleted) DBFMarkRecordDeleted(dbf, r, 1);
  DBFClose(dbf);
  std::filesystem::rename(staging + ".dbf", path);
}

void write_plain_printer_codes(const std::string& path) {
  write_file(path, std::string(400, '\0'));
}

}  // namespace tova::testing
