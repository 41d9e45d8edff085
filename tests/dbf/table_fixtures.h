// Tables for the tests: well-formed ones written by shapelib's DBF writer, so
// that a fault in the reader cannot hide behind the same fault in the
// fixture, and raw bytes for the malformed files no ordinary writer makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace tova::testing {

struct FieldDefinition {
  std::string name;
  char type = 'C';
  int length = 1;
  int decimals = 0;
};

// One record: each field's stored text, left-aligned and filled with blanks
// to the field's length (give right-aligned numbers at their full length).
using Row = std::vector<std::string>;

// Writes the table with shapelib; the records whose 0-based indexes are
// listed in `deleted` are marked deleted.
void write_dbf(const std::string& path,
               const std::vector<FieldDefinition>& fields,
               const std::vector<Row>& rows,
               const std::vector<int>& deleted = {});

// The 32-byte header with these values and version 3, dated 95-07-05.
std::string header_bytes(uint32_t record_count, uint16_t header_length,
                         uint16_t record_length);

// One 32-byte field descriptor; `name` fills the first bytes as given (up to
// 11 of them, NUL-padded).
std::string descriptor_bytes(const std::string& name, char type, uint8_t length,
                             uint8_t decimals = 0);

// A table whose header agrees with `descriptors` (a run of descriptor_bytes)
// and with `record_length`, holding `record_count` records given as `records`
// (each one's deletion flag included).
std::string raw_table(const std::string& descriptors, uint16_t record_length,
                      uint32_t record_count, const std::string& records = {});

// Runs open_database on `name`; the exit code it ended the run with, or -1
// when it returned.
int open_table(TestRun& t, const std::string& name);

}  // namespace tova::testing
