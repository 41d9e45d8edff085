// The printer code table: where ZOLK40.DAT is found, which of its bytes
// become the table, and what a letter's code area is.

#include "printer/code_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "printer/code_file.h"
#include "printer/printer_support.h"
#include "run/run_end.h"
#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

std::string bytes_of(const PrinterCodeTable& table) {
  return std::string(table.bytes.begin(), table.bytes.end());
}

// 200 recognisable bytes: 1, 2, 3, ...
std::string numbered_table() {
  // The values run from 1 to 200 without a repeat or a zero, so a table read from a shifted
  // position, or one padded with zeros, cannot pass for this one.
  std::string table;
  for (int i = 0; i < 200; ++i) table += static_cast<char>(i + 1);
  return table;
}

// Loads the codes into t.run.codes and gives the exit code when the loading ended the run. A
// negative result of ends_with means that the loading returned normally, which becomes nullopt
// here.
std::optional<int> load(TestRun& t) {
  const int code = t.ends_with(
      [&] { t.run.codes = load_printer_codes(t.run.system_codes_path); });
  if (code < 0) return std::nullopt;
  return code;
}

class LoadPrinterCodesTest : public ::testing::Test {
 protected:
  // A configuration file whose table (at offset 200) begins with `first`.
  static std::string file_with_first_byte(char first) {
    // Selector 1 and base 3 put the table at (3 + 10 * 1 - 11) * 80 + 40 = 200, so a file of 400
    // bytes ends exactly with its 200-byte table.
    std::string file = config_file(1, 3, 400);
    put_bytes(file, 200, std::string(1, first));
    return file;
  }

  // The scratch directory has to exist before a test loads anything, because the search for
  // ZOLK40.DAT starts in the current directory.
  ScratchDir scratch;
  TestRun t;
};

TEST_F(LoadPrinterCodesTest, PrefersTheFileInTheCurrentDirectory) {
  write_file(scratch.file("ZOLK40.DAT"), file_with_first_byte('H'));
  write_file(scratch.file("system.dat"), file_with_first_byte('S'));
  t.run.system_codes_path = scratch.file("system.dat");
  EXPECT_EQ(load(t), std::nullopt);
  // The two files differ in the first byte of their tables, so this byte tells which of them was
  // loaded.
  EXPECT_EQ(t.run.codes.bytes[0], 'H');
  EXPECT_EQ(t.console.text, "");
}

TEST_F(LoadPrinterCodesTest, FindsTheNameInAnyLetterCase) {
  write_file(scratch.file("zolk40.dat"), file_with_first_byte('h'));
  EXPECT_EQ(load(t), std::nullopt);
  EXPECT_EQ(t.run.codes.bytes[0], 'h');
}

TEST_F(LoadPrinterCodesTest, FallsBackToTheSystemCopy) {
  write_file(scratch.file("system.dat"), file_with_first_byte('S'));
  t.run.system_codes_path = scratch.file("system.dat");
  EXPECT_EQ(load(t), std::nullopt);
  EXPECT_EQ(t.run.codes.bytes[0], 'S');
}

TEST_F(LoadPrinterCodesTest, ADirectoryOfThatNameIsNoFile) {
  // The name is found here but cannot be read as a file, so the search has to go on to the system
  // path instead of ending the run.
  mkdir(scratch.file("ZOLK40.DAT").c_str(), 0755);
  write_file(scratch.file("system.dat"), file_with_first_byte('S'));
  t.run.system_codes_path = scratch.file("system.dat");
  EXPECT_EQ(load(t), std::nullopt);
  EXPECT_EQ(t.run.codes.bytes[0], 'S');
}

TEST_F(LoadPrinterCodesTest, EndsTheRunWhenNeitherPlaceHasIt) {
  t.run.system_codes_path = scratch.file("missing.dat");
  // Exit code 7 belongs to a missing code file; the message goes to the console in GB2312, hence
  // gb() around the expected text.
  EXPECT_EQ(load(t), 7);
  EXPECT_EQ(t.console.text, gb("ZOLK40.DAT 不存在!\n"));
}

TEST_F(LoadPrinterCodesTest, AnUnreadableFileInTheCurrentDirectoryGivesWay) {
  // Mode 0 does not stop root from reading, so the current directory's file would win and the
  // fallback would not be tried.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  write_file(scratch.file("ZOLK40.DAT"), file_with_first_byte('H'));
  chmod(scratch.file("ZOLK40.DAT").c_str(), 0);
  write_file(scratch.file("system.dat"), file_with_first_byte('S'));
  t.run.system_codes_path = scratch.file("system.dat");
  EXPECT_EQ(load(t), std::nullopt);
  EXPECT_EQ(t.run.codes.bytes[0], 'S');
}

struct FileCase {
  const char* name;
  std::string file;
  std::string table;  // the 200 bytes expected
};

// Expected tables are put together from the file's own bytes, with zeros wherever the 200-byte
// range lies outside the file. The position is (b + 10 * s - 11) * 80 + 40, so s = 2 and b = 5
// give 14 * 80 + 40 = 1160.
std::vector<FileCase> file_cases() {
  const std::string numbered = numbered_table();
  const std::string zeros(200, '\0');
  std::vector<FileCase> cases;

  // s = 2, b = 5: record 14, offset 1160.
  std::string file = config_file(2, 5, 1160);
  put_bytes(file, 1160, numbered);
  cases.push_back({"SelectorAndBase", file, numbered});

  // s = 0, b = 11: record 0, offset 40; the table takes in the block at 80.
  file = config_file(0, 11, 240);
  // Only bytes 40 to 79 are filled, since the block from 80 on holds the selector at 91 and the
  // base at 158 and 159. Overwriting those would move the table; they are expected as part of it
  // instead.
  put_bytes(file, 40, std::string(40, 'x'));
  cases.push_back(
      {"RecordZero", file, std::string(40, 'x') + file.substr(80, 160)});

  // A base of -32768 with the largest selector still lies before the file.
  file = config_file(255, -32768, 400);
  // (-32768 + 2550 - 11) * 80 + 40 is -2418280, and even the table's last byte lies before the
  // file, so nothing is read from it.
  cases.push_back({"NegativePosition", file, zeros});

  // Base 0x7FFF: the largest position, far behind the end of the file.
  file = config_file(255, 32767, 4000);
  cases.push_back({"BeyondTheEnd", file, zeros});

  // The file ends 50 bytes into the table.
  file = config_file(1, 3, 250);
  put_bytes(file, 200, numbered.substr(0, 50));
  cases.push_back(
      {"EndsInsideTheTable", file, numbered.substr(0, 50) + zeros.substr(50)});

  // 159 bytes: the high byte of b is missing and reads as 0, so b = 11 and
  // the table is read from 40 up to the end of the file.
  file = config_file(0, 11, 159);
  put_bytes(file, 40, std::string(40, 'y'));
  // The file supplies 40 bytes from offset 40 and 79 from offset 80, 119 in all; the other 81
  // bytes of the table stay zero.
  cases.push_back({"HighByteOfTheBaseMissing", file,
                   std::string(40, 'y') + file.substr(80) + zeros.substr(119)});

  // An empty file still loads without ending the run. Its table of zeros gives no letter a code,
  // because equal entries mean an empty area.
  cases.push_back({"EmptyFile", "", zeros});
  return cases;
}

TEST(ReadCodeFileTest, TakesTheTableFromItsComputedPosition) {
  for (const auto& c : file_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    write_file(scratch.file("ZOLK40.DAT"), c.file);
    TestRun t;
    ASSERT_EQ(load(t), std::nullopt);
    EXPECT_EQ(bytes_of(t.run.codes), c.table);
  }
}

TEST(ReadCodeFileTest, TheFileOfTovaCodesHoldsTheTableAtItsOwnPosition) {
  PrinterCodeTable table;
  for (size_t i = 0; i < 200; ++i) {
    table.bytes[i] = static_cast<uint8_t>(255 - i);
  }
  const std::string file = code_file_bytes(table);
  EXPECT_EQ(file.size(), 400u);
  EXPECT_EQ(file.substr(200), bytes_of(table));
  // Byte 91 is the selector, and bytes 158 and 159 are the base, low byte first. Computing the
  // position from them shows that a file written by code_file_bytes leads the loader back to
  // offset 200.
  EXPECT_EQ(
      code_table_position(static_cast<uint8_t>(file[91]),
                          static_cast<int16_t>(file[158] | file[159] << 8)),
      200);
}

// The codes of a table that tova-codes can show: each behind the index,
// inside the table, none over another; letters without codes are no fault.
TEST(CodeTableFaultTest, FindsCodesThatNoTextTableGives) {
  // Builds a table from its first index entries and repeats the last one up to the entry that
  // closes Z, so the letters not listed have no code. At least one entry is needed, as the filling
  // copies the entry before. An entry is a table byte plus 11: the index takes bytes 0 to 26, so
  // 38 is the first entry behind it, 30 points inside it, and an end of 212 is one past the
  // allowed 211.
  const auto table_of = [](std::initializer_list<uint8_t> entries) {
    PrinterCodeTable table;
    size_t i = 0;
    for (uint8_t e : entries) table.bytes[i++] = e;
    for (; i <= PrinterCodeTable::kLetters; ++i) {
      table.bytes[i] = table.bytes[i - 1];
    }
    return table;
  };
  const struct {
    PrinterCodeTable table;
    std::string fault;
  } cases[] = {
      {PrinterCodeTable{}, ""},
      {table_of({38, 41, 41, 60, 60, 70}), ""},  // B and D without codes
      {table_of({30, 41}),
       "the code of A begins inside the index of the "
       "letters"},
      {table_of({38, 212}), "the code of A runs past the end of the table"},
      {table_of({38, 50, 40, 45}), "the codes of A and C overlap"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(code_table_fault(c.table), c.fault);
  }
  EXPECT_TRUE(is_file_of_tova_codes(code_file_bytes(table_of({38, 41}))));
  std::string changed = code_file_bytes(table_of({38, 41}));
  // One changed byte is enough for the file no longer to count as one that tova-codes wrote.
  changed[5] = 'x';
  EXPECT_FALSE(is_file_of_tova_codes(changed));
  EXPECT_FALSE(is_file_of_tova_codes(changed.substr(0, 399)));
}

// Small bases give negative positions, and the largest gives 2824520, far outside 16 bits.
// Unsigned or 16-bit arithmetic would turn such positions into wrong places.
TEST(CodeTablePositionTest, IsComputedInSignedArithmetic) {
  EXPECT_EQ(code_table_position(2, 5), 1160);
  EXPECT_EQ(code_table_position(0, 11), 40);
  EXPECT_EQ(code_table_position(0, 0), -840);
  EXPECT_EQ(code_table_position(255, 32767), (32767 + 2550 - 11) * 80 + 40);
  EXPECT_EQ(code_table_position(0, -32768), (-32768 - 11) * 80 + 40);
}

struct AreaCase {
  const char* name;
  char letter;
  uint8_t entry;
  uint8_t next;
  int start;  // table byte of the area, -1 for no code
  int length;
};

// A code starts at table byte entry - 11 and is next - entry bytes long: 38 and 41 give byte 27
// and length 3. An entry below 11, an end above 211 or a next entry that is not larger gives no
// code. Areas over the index are accepted here; code_table_fault is what reports them.
TEST(CodeAreaTest, IsTheBytesBetweenTwoEntries) {
  const AreaCase cases[] = {
      {"ThreeBytes", 'A', 38, 41, 27, 3},
      {"EqualEntries", 'A', 40, 40, -1, 0},
      {"NextBelow", 'B', 50, 45, -1, 0},
      {"FirstTableByte", 'C', 11, 12, 0, 1},
      {"EntryBelowTheTable", 'C', 10, 20, -1, 0},
      {"EntryZero", 'C', 0, 20, -1, 0},
      {"LastTableByte", 'Y', 210, 211, 199, 1},
      {"NextBeyondTheTable", 'Y', 200, 212, -1, 0},
      {"ZClosedByTheEndEntry", 'Z', 100, 105, 89, 5},
      {"WholeTable", 'M', 11, 211, 0, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterCodeTable table;
    const auto index = static_cast<size_t>(c.letter - 'A');
    table.bytes[index] = c.entry;
    table.bytes[index + 1] = c.next;
    const auto area = code_area(table, c.letter);
    if (c.start < 0) {
      EXPECT_TRUE(area.empty());
    } else {
      // Comparing addresses shows that the area is a view into the table and not a copy, so it is
      // valid only as long as the table is.
      EXPECT_EQ(area.data(), table.bytes.data() + c.start);
      EXPECT_EQ(area.size(), static_cast<size_t>(c.length));
    }
  }
}

TEST(CodeAreaTest, AnUnloadedTableHasNoCodes) {
  const PrinterCodeTable table;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_TRUE(code_area(table, letter).empty()) << letter;
  }
  // '@' comes right before 'A' and would index in front of the table. The lookup does not fold
  // case either: 'a' finds nothing although A has a code.
  EXPECT_TRUE(code_area(table, '@').empty());
  EXPECT_TRUE(code_area(table_with_code('A', "x"), 'a').empty());
}

// The low two bits of the byte are the count and the next two the digits: 'J' is 0x4A, low bits
// 1010, so 2 parameters of 2 digits. 'A' and ']' are accepted, while their neighbours 64 and 94
// are plain bytes.
TEST(DescriptorTest, TellsCountAndDigitsFromTheFirstByte) {
  struct Case {
    uint8_t byte;
    int count;
    int digits;
  };
  const Case descriptors[] = {
      {'E', 1, 1}, {'I', 1, 2}, {'M', 1, 3}, {'J', 2, 2}, {'O', 3, 3},
      {'A', 1, 0}, {'Q', 1, 0}, {'D', 0, 1}, {'P', 0, 0}, {']', 1, 3}};
  for (const auto& c : descriptors) {
    SCOPED_TRACE(c.byte);
    const auto d = descriptor_of(c.byte);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->count, c.count);
    EXPECT_EQ(d->digits, c.digits);
  }
  for (uint8_t plain :
       {uint8_t{64}, uint8_t{94}, uint8_t{27}, uint8_t{0}, uint8_t{255}}) {
    EXPECT_FALSE(descriptor_of(plain).has_value()) << int{plain};
  }
}

// Count 0 with 0 digits is the delicate pair: 64 has those low bits but is no descriptor, so
// descriptor_byte has to choose another byte, such as 'P'.
TEST(DescriptorTest, EveryCountAndDigitsHasADescriptorByte) {
  for (int count = 0; count <= 3; ++count) {
    for (int digits = 0; digits <= 3; ++digits) {
      const auto d = descriptor_of(descriptor_byte({count, digits}));
      ASSERT_TRUE(d.has_value()) << count << "x" << digits;
      EXPECT_EQ(d->count, count);
      EXPECT_EQ(d->digits, digits);
    }
  }
}

}  // namespace
}  // namespace tova::testing
