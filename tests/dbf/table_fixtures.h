// Tables for the tests: well-formed ones written by shapelib's DBF writer
// (support/dbf_writer.h), and raw bytes for the malformed files no ordinary
// writer makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/fake_platform.h"

namespace tova::testing {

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
