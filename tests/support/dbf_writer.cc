/*
 * Builds the table and printer code files that tests read back. Tables come either from shapelib,
 * written under a staging name and then renamed, or from a Python script run as a child process
 * that takes the description on standard input. Finished files can then have single bytes
 * overwritten. Failures that are detected are thrown as std::runtime_error or as a filesystem
 * error.
 */
#include "support/dbf_writer.h"

#include <shapefil.h>

#include <filesystem>
#include <stdexcept>

#include "support/files.h"

namespace tova::testing {

void write_dbf(const std::string& path,
               const std::vector<FieldDefinition>& fields,
               const std::vector<Row>& rows, const std::vector<int>& deleted,
               const std::string& code_page) {
  // The writer gives every table the extension ".dbf"; the table is moved
  // to its name afterwards.
  const auto dir = std::filesystem::path(path).parent_path();
  // Staging in the target's own directory keeps the renames within one file system. The name is
  // fixed, so two tables cannot be written into one directory at the same time.
  const std::string staging = (dir / "fixture-staging").string();
  DBFHandle dbf = code_page.empty()
                      ? DBFCreate(staging.c_str())
                      : DBFCreateEx(staging.c_str(), code_page.c_str());
  if (dbf == nullptr) throw std::runtime_error("DBFCreate " + path);
  for (const FieldDefinition& f : fields) {
    if (DBFAddNativeFieldType(dbf, f.name.c_str(), f.type, f.length,
                              f.decimals) < 0) {
      DBFClose(dbf);
      throw std::runtime_error("DBFAddNativeFieldType " + f.name);
    }
  }
  // Rows go in ascending order because shapelib appends a record when the index equals the current
  // record count.
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t f = 0; f < rows[r].size(); ++f) {
      std::string value = rows[r][f];
      DBFWriteAttributeDirectly(dbf, static_cast<int>(r), static_cast<int>(f),
                                value.data());
    }
  }
  for (int r : deleted) DBFMarkRecordDeleted(dbf, r, 1);
  // Closing writes out the last record and the header, so it has to come before the rename.
  DBFClose(dbf);
  std::filesystem::rename(staging + ".dbf", path);
  if (!code_page.empty()) {
    std::filesystem::rename(
        staging + ".cpg",
        std::filesystem::path(path).replace_extension(".cpg"));
  }
}

void write_python_dbf_table(const std::string& path,
                            std::string_view description) {
  const std::string script =
      std::string(TOVA_SOURCE_DIR) + "/tests/support/write_python_dbf_table.py";
  const ProcessResult result =
      run_process({"/usr/bin/python3", script, path}, description, ".");
  // A script that reports success but leaves no file counts as failed too.
  if (result.exit_code != 0 || !file_exists(path)) {
    throw std::runtime_error("write_python_dbf_table " + path + ": " +
                             result.out);
  }
}

void patch_file(const std::string& path, size_t offset,
                std::string_view bytes) {
  std::string whole = read_file(path);
  // The patch may reach the end but not extend the file: at offset 8 of 10 bytes, two bytes fit
  // and three throw.
  if (offset + bytes.size() > whole.size()) {
    throw std::runtime_error("patch_file " + path + ": past the end");
  }
  whole.replace(offset, bytes.size(), bytes);
  write_file(path, whole);
}

std::string plain_printer_codes() {
  // Base 11 and selector 0 put the table at offset 40, inside the file; its
  // index is all zero, so no letter has a code.
  std::string bytes(400, '\0');
  bytes[158] = 11;
  return bytes;
}

void write_plain_printer_codes(const std::string& path) {
  write_file(path, plain_printer_codes());
}

}  // namespace tova::testing
