#include "support/dbf_writer.h"

#include <shapefil.h>

#include <cstdio>
#include <stdexcept>

#include "support/files.h"

namespace tova::testing {

void write_dbf(const std::string& path, const std::vector<DbfField>& fields,
               const std::vector<DbfRecord>& records) {
  DBFHandle dbf = DBFCreate(path.c_str());
  if (dbf == nullptr) throw std::runtime_error("DBFCreate " + path);
  for (const DbfField& f : fields) {
    if (DBFAddNativeFieldType(dbf, f.name.c_str(), f.type, f.length,
                              f.decimals) < 0) {
      DBFClose(dbf);
      throw std::runtime_error("DBFAddNativeFieldType " + f.name);
    }
  }
  int row = 0;
  for (const DbfRecord& record : records) {
    size_t first = 0;
    if (!record.empty() && record[0] == "*DELETED*") first = 1;
    for (size_t i = first; i < record.size() && i - first < fields.size();
         ++i) {
      const int field = static_cast<int>(i - first);
      // Write the bytes as given; shapelib pads to the field's length.
      std::string text = record[i];
      if (!DBFWriteAttributeDirectly(dbf, row, field, text.data())) {
        DBFClose(dbf);
        throw std::runtime_error("DBFWriteAttributeDirectly");
      }
    }
    if (first == 1) DBFMarkRecordDeleted(dbf, row, 1);
    ++row;
  }
  DBFClose(dbf);
  // The writer always names its file with the extension ".dbf".
  const std::string written = path.substr(0, path.rfind('.')) + ".dbf";
  if (written != path && std::rename(written.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("rename " + written);
  }
}

void write_plain_printer_codes(const std::string& path) {
  write_file(path, std::string(400, '\0'));
}

}  // namespace tova::testing
