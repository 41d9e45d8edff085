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

// A table of the version byte `version` holding one memo field NOTE of
// `memo_length` bytes (10, or 4 as Visual FoxPro writes it): a record for
// each reference, its bytes as given (padded with blanks on the left to the
// field's length when shorter).
std::string memo_table(uint8_t version, const std::vector<std::string>& refs,
                       uint8_t memo_length = 10);

// A memo block of a memo file: its number and its bytes, which the builders
// below put behind the block's own head.
struct MemoBlock {
  uint32_t number;
  std::string text;
  uint32_t foxpro_type = 1;  // 1 text, 0 picture, 2 object
};

// A dBASE IV memo file of `block_size` (0 written, 512 meant, when 0): each
// block marked FF FF 08 00 with its length (the 8 bytes included) unless
// `marked` is false, which writes the text and a 0x1A only.
std::string dbase4_memo(uint16_t block_size,
                        const std::vector<MemoBlock>& blocks,
                        bool marked = true);

// A FoxPro memo file of `block_size`, its 512-byte header first: each block
// its type and length (big-endian) and the text.
std::string foxpro_memo(uint16_t block_size,
                        const std::vector<MemoBlock>& blocks);

// A blank-padded 10-byte block number, as dBASE stores it.
std::string block_ref(uint32_t block);

// Runs open_database on `name`; the exit code it ended the run with, or -1
// when it returned.
int open_table(TestRun& t, const std::string& name);

}  // namespace tova::testing
