// Loading what other programs store: FoxPro's binary fields as shown text in
// buffers of their shown width, bytes below 0x20 as blanks, and the
// character values of a UTF-8 table in GB2312.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbf/table.h"
#include "support/files.h"
#include "support/gb.h"
#include "table_fixtures.h"

namespace tova::testing {
namespace {

struct StoredValue {
  char type;
  std::string stored;  // exactly the field's length
  uint8_t decimals;
  std::string shown;  // the loaded buffer, its width included
};

std::string bytes(std::initializer_list<int> list) {
  std::string b;
  for (int c : list) b += static_cast<char>(c);
  return b;
}

// Opens a one-record table of the single field and loads the record.
std::string load_one(const StoredValue& v) {
  ScratchDir dir;
  write_file(
      "T.DBF",
      raw_table(
          descriptor_bytes("F", v.type, static_cast<uint8_t>(v.stored.size()),
                           v.decimals),
          static_cast<uint16_t>(v.stored.size() + 1), 1, " " + v.stored));
  TestRun t;
  EXPECT_EQ(open_table(t, "T"), -1) << t.console.text;
  load_record(t.run.table_file, t.run.catalog, 1);
  const Field& f = t.run.catalog.fields.at(0);
  EXPECT_EQ(f.value.back(), '\0');
  return std::string(f.value.data(), f.value.size() - 1);
}

// A 32-bit number as stored, low byte first.
std::string little_endian32(uint32_t n) {
  return bytes({static_cast<int>(n & 0xFF), static_cast<int>(n >> 8 & 0xFF),
                static_cast<int>(n >> 16 & 0xFF),
                static_cast<int>(n >> 24 & 0xFF)});
}

std::string right(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

TEST(BinaryFields, AreShownRightAlignedInTheirTypesWidth) {
  const std::string zero8(8, '\0');
  // 2023-12-31 is Julian day 2460310 (0x00258A96); 23:59:58 is 86398000 ms.
  const std::string new_year_eve = bytes({0x96, 0x8A, 0x25, 0x00});
  const std::vector<StoredValue> cases = {
      {'I', bytes({0, 0, 0, 0x80}), 0, "-2147483648"},
      {'I', bytes({0xFF, 0xFF, 0xFF, 0x7F}), 0, right("2147483647", 11)},
      {'I', bytes({10, 0, 0, 0}), 0, right("10", 11)},
      {'i', bytes({7, 0, 0, 0}), 0, right("7", 11)},
      {'Y', bytes({0, 0, 0, 0, 0, 0, 0, 0x80}), 0, "-922337203685477.5808"},
      {'Y', bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 0,
       right("922337203685477.5807", 21)},
      {'Y', bytes({0x39, 0x30, 0, 0, 0, 0, 0, 0}), 4, right("1.2345", 21)},
      {'Y', zero8, 0, right("0.0000", 21)},
      // 1.5, 0.1 and infinities as IEEE doubles.
      {'B', bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 2, right("1.50", 20)},
      {'B', bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 0, right("1.5", 20)},
      {'B', bytes({0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}), 0,
       right("0.1", 20)},
      // Decimals that leave no room: the shortest exact form.
      {'B', bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), 255, right("1.5", 20)},
      {'B', bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x7F}), 2, right("inf", 20)},
      {'B', bytes({0, 0, 0, 0, 0, 0, 0xF0, 0xFF}), 0, right("-inf", 20)},
      {'B', zero8, 2, right("0.00", 20)},
      {'T', new_year_eve + bytes({0x30, 0x54, 0x26, 0x05}), 0,
       "23.12.31 23:59:58"},
      // A time of day past midnight carries into the next day.
      {'T', new_year_eve + bytes({0x00, 0x5C, 0x26, 0x05}), 0,
       "24.01.01 00:00:00"},
      // Milliseconds round to the nearest second, half a second up, and
      // carry into the next day at midnight.
      {'T', new_year_eve + little_endian32(86398499), 0, "23.12.31 23:59:58"},
      {'T', new_year_eve + little_endian32(86398500), 0, "23.12.31 23:59:59"},
      {'T', new_year_eve + little_endian32(58199999), 0, "23.12.31 16:10:00"},
      {'T', new_year_eve + little_endian32(86399500), 0, "24.01.01 00:00:00"},
      {'T', zero8, 0, std::string(17, ' ')},
      {'T', std::string(8, ' '), 0, std::string(17, ' ')},
      // The hidden null flags: blanks of the stored length.
      {'0', bytes({0x0A, 0x07}), 0, "  "},
  };
  for (const StoredValue& v : cases) {
    SCOPED_TRACE(std::string(1, v.type) + " " + v.shown);
    EXPECT_EQ(load_one(v), v.shown);
  }
}

TEST(BinaryFields, OtherLengthsAndTypesAreTextWithControlBytesBlanked) {
  const std::vector<StoredValue> cases = {
      // Not the binary types' sizes: the stored bytes, as for any other type.
      {'I', bytes({'1', 0x0A, '2'}), 0, "1 2"},
      {'T', bytes({'a', 0, 'b'}), 0, "a b"},
      {'C', bytes({1, 0x1F, 0x20, 0x7F, 0xA1, 0xFF, 0}), 0,
       bytes({' ', ' ', ' ', 0x7F, 0xA1, 0xFF, ' '})},
      {'L', bytes({0x1A}), 0, " "},
      {'V', bytes({'x', 0x0D, 0x0A, 'y'}), 0, "x  y"},
      // Blanks first, then the zero rule and the date form.
      {'N', bytes({' ', ' ', '0', '.', '0', '0', 0}), 2, "    .  "},
      {'N', bytes({' ', ' ', '1', '.', '0', '0', 0}), 2, "  1.00 "},
      {'D', bytes({'1', '9', '9', '1', 0x07, '7', '1', '9'}), 0, "91. 7.19"},
  };
  for (const StoredValue& v : cases) {
    SCOPED_TRACE(std::string(1, v.type) + " " + v.shown);
    EXPECT_EQ(load_one(v), v.shown);
  }
}

// A one-field UTF-8 table: T.DBF beside a T.CPG saying UTF-8.
std::string load_utf8(const std::string& name, const std::string& stored,
                      std::string* loaded_name = nullptr) {
  ScratchDir dir;
  write_file(
      "T.DBF",
      raw_table(
          descriptor_bytes(name, 'C', static_cast<uint8_t>(stored.size())),
          static_cast<uint16_t>(stored.size() + 1), 1, " " + stored));
  write_file("T.CPG", "UTF-8\n");
  TestRun t;
  EXPECT_EQ(open_table(t, "T"), -1) << t.console.text;
  load_record(t.run.table_file, t.run.catalog, 1);
  const Field& f = t.run.catalog.fields.at(0);
  if (loaded_name != nullptr) *loaded_name = f.name;
  EXPECT_EQ(f.value.size(), stored.size() + 1);
  return std::string(f.value.data(), f.value.size() - 1);
}

TEST(Utf8Tables, CharacterValuesBecomeGb2312OfTheSameLength) {
  struct Case {
    std::string stored;
    std::string loaded;
  };
  const std::vector<Case> cases = {
      {"北京 ab", gb("北京") + " ab  "},
      // One '?' per character GB2312 lacks, whatever its UTF-8 length.
      {"ß€😀x", "???x      "},
      // Bytes that are no UTF-8: one '?' each, a sequence cut by the
      // field's end included.
      {bytes({0xFF, 'a', 0xE5, 0x8C}), "?a??"},
      {bytes({0xC0, 0xAF, 'b'}), "??b"},
      // A surrogate and a code point past U+10FFFF are no characters.
      {bytes({0xED, 0xA0, 0x80}), "???"},
      {bytes({0xF4, 0x90, 0x80, 0x80}), "????"},
      // Control bytes are blanks after the conversion, as in any table.
      {"上\r\n海", gb("上") + "  " + gb("海") + "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(load_utf8("NAME", c.stored), c.loaded);
  }
}

TEST(Utf8Tables, FieldNamesBecomeGb2312) {
  std::string name;
  load_utf8("名称", "x", &name);
  EXPECT_EQ(name, gb("名称"));
}

}  // namespace
}  // namespace tova::testing
