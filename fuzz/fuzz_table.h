// Tables for the report fuzz targets, built byte by byte: any fields and
// records, and a small table of a GB2312 name, a number, a date, a long
// note and a memo, three records, with its dBASE III memo file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tova::fuzzing {

inline void put_le(std::string& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[at + static_cast<size_t>(i)] =
        static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

struct FieldSpec {
  const char* name;
  char type;
  uint8_t length;
  uint8_t decimals = 0;
};

// A dBASE III table of `fields`; each record is its deletion flag and the
// fields' values back to back.
inline std::string table_bytes(const std::vector<FieldSpec>& fields,
                               const std::vector<std::string>& records) {
  uint32_t record_length = 1;
  for (const auto& f : fields) record_length += f.length;
  const auto header_length = static_cast<uint32_t>(32 + 32 * fields.size() + 1);

  std::string table(32, '\0');
  table[0] = 3;
  put_le(table, 4, static_cast<uint32_t>(records.size()), 4);
  put_le(table, 8, header_length, 2);
  put_le(table, 10, record_length, 2);
  for (const auto& f : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, std::string(f.name).size(), f.name);
    descriptor[11] = f.type;
    descriptor[16] = static_cast<char>(f.length);
    descriptor[17] = static_cast<char>(f.decimals);
    table += descriptor;
  }
  table += '\x0D';
  for (const auto& r : records) table += r;
  table += '\x1A';
  return table;
}

inline std::string small_table_bytes() {
  const std::vector<FieldSpec> fields = {{"NAME", 'C', 6},
                                         {"AGE", 'N', 3},
                                         {"DAY", 'D', 8},
                                         {"NOTE", 'C', 20},
                                         {"MEMO", 'M', 10}};
  // "王小明", "李平的备注很长很长" in GB2312; memos in blocks 1 and 3.
  const std::vector<std::string> records = {
      " \xCD\xF5\xD0\xA1\xC3\xF7 3019910719A LONG REMARK TEXT !         1",
      " LI      0        \xC0\xEE\xC6\xBD\xB5\xC4\xB1\xB8\xD7\xA2\xBA\xDC"
      "\xB3\xA4\xBA\xDC\xB3\xA4            ",
      " ZHANG -1220231231                             3",
  };
  std::string table = table_bytes(fields, records);
  table[0] = '\x83';  // dBASE III with a memo file
  return table;
}

// The small table's memo file: a long memo of GB2312 and ASCII lines that
// makes rows taller than short pages, and a short one.
inline std::string small_memo_bytes() {
  std::string memo(512, '\0');
  memo[0] = 4;  // the next free block
  std::string text;
  for (int i = 0; i < 12; ++i) {
    // "备注很长" and a line end.
    text += "\xB1\xB8\xD7\xA2\xBA\xDC\xB3\xA4 remark line\r\n";
  }
  memo += text + "\x1A\x1A";
  memo.resize(3 * 512, '\0');
  memo += "x\r\ny\x1A\x1A";
  return memo;
}

}  // namespace tova::fuzzing
