/*
 * Builds dBASE and FoxPro table and memo files as byte strings in memory, so that tests can also
 * make malformed ones. A table is put together from a header, field descriptors and records; the
 * memo builders start from a 512-byte header, place each block at its number times the block size,
 * and fill in the next free block last, once the file's length is known. Tables and dBASE memos
 * hold their numbers low byte first, FoxPro memos high byte first. The last function opens a table
 * by name within a test run.
 */
#include "table_fixtures.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "dbf/table.h"
#include "run/run_end.h"

namespace tova::testing {

namespace {

// Overwrites in place, low byte first: 300 in 2 bytes becomes 2C 01. The string must already reach
// `at + size`, and `size` may be at most 4, the width of `value`.
void put_word(std::string& bytes, size_t at, uint32_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

void put_big_endian(std::string& bytes, size_t at, uint32_t value,
                    size_t size) {
  for (size_t i = 0; i < size; ++i) {
    bytes[at + size - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// Puts `bytes` at `at`, growing the file with zero bytes up to there.
void put_at(std::string& file, size_t at, const std::string& bytes) {
  // Only ever grows the file, so blocks may come in any order; a block that overlaps an earlier
  // one overwrites it.
  if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
  file.replace(at, bytes.size(), bytes);
}

}  // namespace

std::string header_bytes(uint32_t record_count, uint16_t header_length,
                         uint16_t record_length) {
  std::string header(32, '\0');
  header[0] = 3;
  header[1] = 95;
  header[2] = 7;
  header[3] = 5;
  put_word(header, 4, record_count, 4);
  put_word(header, 8, header_length, 2);
  put_word(header, 10, record_length, 2);
  return header;
}

std::string descriptor_bytes(const std::string& name, char type, uint8_t length,
                             uint8_t decimals) {
  std::string descriptor(32, '\0');
  // Replaces as many bytes as it copies, so the descriptor stays 32 bytes long and the later
  // offsets hold.
  descriptor.replace(0, std::min<size_t>(name.size(), 11), name, 0, 11);
  descriptor[11] = type;
  descriptor[16] = static_cast<char>(length);
  descriptor[17] = static_cast<char>(decimals);
  return descriptor;
}

std::string raw_table(const std::string& descriptors, uint16_t record_length,
                      uint32_t record_count, const std::string& records) {
  // The 1 is for the 0x0D that closes the descriptors: two fields give 32 + 64 + 1 = 97. The
  // record length and count go in unchecked, so a test can make them disagree with the fields.
  const auto header_length = static_cast<uint16_t>(32 + descriptors.size() + 1);
  return header_bytes(record_count, header_length, record_length) +
         descriptors + "\x0D" + records + "\x1A";
}

std::string memo_table(uint8_t version, const std::vector<std::string>& refs,
                       uint8_t memo_length) {
  std::string records;
  for (const std::string& ref : refs) {
    records += ' ';
    if (ref.size() < memo_length)
      records += std::string(memo_length - ref.size(), ' ');
    records += ref.substr(0, memo_length);
  }
  // The extra byte in the record length is the deletion flag, the blank put before each reference.
  std::string table = raw_table(descriptor_bytes("NOTE", 'M', memo_length),
                                static_cast<uint16_t>(memo_length + 1),
                                static_cast<uint32_t>(refs.size()), records);
  table[0] = static_cast<char>(version);
  return table;
}

std::string dbase4_memo(uint16_t block_size,
                        const std::vector<MemoBlock>& blocks, bool marked) {
  const size_t size = block_size == 0 ? 512 : block_size;
  std::string file(512, '\0');
  put_word(file, 20, block_size, 2);
  uint32_t next = 1;
  for (const MemoBlock& block : blocks) {
    std::string bytes;
    if (marked) {
      // The explicit length 4 keeps the mark's closing zero byte, where a plain literal would end.
      bytes = std::string("\xFF\xFF\x08\x00", 4) + std::string(4, '\0');
      put_word(bytes, 4, static_cast<uint32_t>(block.text.size() + 8), 4);
      bytes += block.text;
    } else {
      bytes = block.text + "\x1A";
    }
    put_at(file, block.number * size, bytes);
    // The file's length in blocks, rounded up: 600 marked bytes in block 1 of 512 end at 1120, so
    // the next free block is 3.
    next = std::max<uint32_t>(
        next, static_cast<uint32_t>((file.size() + size - 1) / size));
  }
  put_word(file, 0, next, 4);
  return file;
}

std::string foxpro_memo(uint16_t block_size,
                        const std::vector<MemoBlock>& blocks) {
  std::string file(512, '\0');
  put_big_endian(file, 6, block_size, 2);
  for (const MemoBlock& block : blocks) {
    std::string bytes(8, '\0');
    put_big_endian(bytes, 0, block.foxpro_type, 4);
    put_big_endian(bytes, 4, static_cast<uint32_t>(block.text.size()), 4);
    put_at(file, size_t{block.number} * block_size, bytes + block.text);
  }
  // Keeps the division below from dividing by zero when a test asks for block size 0.
  const size_t size = std::max<size_t>(block_size, 1);
  put_big_endian(file, 0,
                 static_cast<uint32_t>((file.size() + size - 1) / size), 4);
  return file;
}

std::string block_ref(uint32_t block) {
  const std::string digits = std::to_string(block);
  // A 32-bit number has at most 10 digits, so the padding count can't go below zero.
  return std::string(10 - digits.size(), ' ') + digits;
}

int open_table(TestRun& t, const std::string& name) {
  t.run.settings.database_name = name;
  return t.ends_with([&] {
    open_database(t.run.settings.database_name, t.run.table_file,
                  t.run.catalog);
  });
}

}  // namespace tova::testing
