// Opening a table: the name made .DBF and found on disk, the catalogue read
// from the header and descriptors, and the files that are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dbf/table.h"
#include "run/run_end.h"
#include "support/files.h"
#include "support/gb.h"
#include "table_fixtures.h"

namespace tova::testing {
namespace {

// The message carries the rewritten name, so callers pass NOSUCH.DBF and not NOSUCH as typed.
std::string missing_message(const std::string& name) {
  return name + gb("数据库不存在!") + "\n";
}

std::string not_dbase_message() {
  return gb("非dBASE数据库") + "\n";
}

// Reads a 16-bit little-endian number. The casts keep bytes from 0x80 up from turning negative,
// and the shift binds before the OR: bytes 21 01 give 0x21 | 0x100 = 289. The caller must make
// sure that at + 1 lies inside the string.
unsigned word_at(const std::string& bytes, size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST(OpenDatabase, CataloguesWhatTheWriterStored) {
  ScratchDir dir;
  write_dbf("SALES.DBF",
            {{"NAME", 'C', 10},
             {"AMOUNT", 'N', 8, 2},
             {"DAY", 'D', 8},
             {"PAID", 'L', 1},
             {"NOTE", 'M', 10},
             {"small", 'c', 3},
             {"ABCDEFGHIJ", 'C', 255},
             {"  LEAD  ", 'N', 5}},
            {{"x"}, {"y"}});
  // What the writer laid down, read independently of the program.
  const std::string bytes = read_file("SALES.DBF");
  const unsigned header_length = word_at(bytes, 8);
  // A 32-byte header, eight descriptors of 32 bytes and the end mark make 289, so the mark itself
  // stands at offset 288.
  ASSERT_EQ(header_length, 32u + 8 * 32 + 1);
  ASSERT_EQ(bytes[32 + 8 * 32], '\x0D');

  TestRun t;
  // -1 means that the table opened and the run may go on; a refusal returns an exit code instead.
  ASSERT_EQ(open_table(t, "SALES"), -1) << t.console.text;
  const FieldCatalog& c = t.run.catalog;
  EXPECT_EQ(t.console.text, "");
  EXPECT_EQ(c.record_count, 2);
  // The leading 1 is the deletion flag. The sum is 301, more than one byte can hold, so both bytes
  // of the stored record length count.
  EXPECT_EQ(c.record_length, 1 + 10 + 8 + 8 + 1 + 10 + 3 + 255 + 5);
  // One more than the header length, 290 here: code that seeks to a record must not take this
  // value for the header length itself.
  EXPECT_EQ(c.first_record_offset, header_length + 1);
  EXPECT_FALSE(c.table_at_end);
  EXPECT_TRUE(t.run.table_file.is_open());
  EXPECT_EQ(t.run.table_file.path(), "SALES.DBF");

  struct Expected {
    const char* name;
    char type;
    int length;
    int decimals;
  };
  // Types come back in upper case while names keep theirs: 'c' becomes 'C', but "small" stays.
  // Trailing blanks of a name are dropped and leading ones kept, so "  LEAD  " becomes "  LEAD".
  const std::vector<Expected> expected = {
      {"NAME", 'C', 10, 0},        {"AMOUNT", 'N', 8, 2}, {"DAY", 'D', 8, 0},
      {"PAID", 'L', 1, 0},         {"NOTE", 'M', 10, 0},  {"small", 'C', 3, 0},
      {"ABCDEFGHIJ", 'C', 255, 0}, {"  LEAD", 'N', 5, 0}};
  // Must stop the test on a mismatch, because the loop indexes the catalogue by the expected
  // count.
  ASSERT_EQ(c.field_count(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Field& f = c.fields[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(f.name, expected[i].name);
    EXPECT_EQ(f.type, expected[i].type);
    EXPECT_EQ(f.length, expected[i].length);
    EXPECT_EQ(f.decimals, expected[i].decimals);
    // Before a record is loaded each buffer is all zeros and one byte longer than its field, which
    // leaves room for the terminator of a C string: 11 bytes for NAME.
    EXPECT_EQ(f.value, std::vector<char>(f.length + 1u, '\0'));
  }
}

TEST(OpenDatabase, TakesNamesAndTypesAsStored) {
  ScratchDir dir;
  // Byte 10 is the name's terminator and is never read: an eleventh name
  // byte there does not lengthen the name.
  const std::string descriptors =
      descriptor_bytes("ABCDEFGHIJK", 'n', 4, 1) +
      descriptor_bytes(std::string("AB\0CD", 5), '?', 2) +
      descriptor_bytes("  ", 'd', 8) + descriptor_bytes("", '\0', 0);
  // 15 is the deletion flag plus 4 + 2 + 8 + 0. Fields of unknown type or zero length count like
  // the others, and a record length that did not match the sum would be refused.
  std::string table = raw_table(descriptors, 15, 0);
  table[0] = '\x42';  // an unknown version byte is no reason to refuse
  write_file("T.DBF", table);

  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
  const auto& f = t.run.catalog.fields;
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].name, "ABCDEFGHIJ");
  EXPECT_EQ(f[0].type, 'N');
  EXPECT_EQ(f[0].decimals, 1);
  // The first zero byte ends the name, so the CD stored behind it is dropped.
  EXPECT_EQ(f[1].name, "AB");
  EXPECT_EQ(f[1].type, '?');
  // A name of blanks only is trimmed to nothing, and the field is still accepted.
  EXPECT_EQ(f[2].name, "");
  EXPECT_EQ(f[2].type, 'D');
  EXPECT_EQ(f[3].type, '\0');
  // Even a field of length 0 owns one byte, the terminator.
  EXPECT_EQ(f[3].value.size(), 1u);
}

struct NameCase {
  std::string given;
  std::string on_disk;  // where the table lies
  // Expected in the settings whether or not the table opens, and quoted in the message when it
  // does not.
  std::string rewritten;
  std::string found;  // the path opened; empty when none is
};

// GoogleTest finds this overload by the argument's type when it prints a parameter. The cut at 32
// bytes keeps the 250-byte names out of the test output.
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.given.substr(0, 32) << (c.given.size() > 32 ? "..." : "");
}

class TableName : public ::testing::TestWithParam<NameCase> {};

TEST_P(TableName, IsCutAtTheFirstDotOfItsLastPartAndFoundWhateverItsCase) {
  const NameCase& c = GetParam();
  ScratchDir dir;
  // Both folders are made for every case, since the table may lie in either; they must exist
  // before it is written.
  mkdir("data", 0755);
  mkdir("data.d", 0755);
  write_dbf(c.on_disk, {{"F", 'C', 1}}, {});
  TestRun t;
  const int code = open_table(t, c.given);
  // The settings keep the case and the separators as given, while the path opened has forward
  // slashes and the spelling found on disk: DATA\SALES.DBF against data/Sales.Dbf.
  EXPECT_EQ(t.run.settings.database_name, c.rewritten);
  if (!c.found.empty()) {
    EXPECT_EQ(code, -1) << t.console.text;
    EXPECT_EQ(t.run.table_file.path(), c.found);
  } else {
    EXPECT_EQ(code, exit_code::kMissingFile);
    EXPECT_EQ(t.console.text, missing_message(c.rewritten));
  }
}

// The long names count 5 bytes for the folder and 4 for the extension: 5 + 246 + 4 = 255 passes, 5
// + 247 + 4 = 256 does not. The file names alone are 250 and 251 bytes, which common file systems
// allow, so the second file really exists and only the length of the whole path refuses it.
INSTANTIATE_TEST_SUITE_P(
    Names, TableName,
    ::testing::Values(NameCase{"SALES", "SALES.DBF", "SALES.DBF", "SALES.DBF"},
                      NameCase{"SALES.TXT", "SALES.DBF", "SALES.DBF",
                               "SALES.DBF"},
                      NameCase{"A.B.C", "A.DBF", "A.DBF", "A.DBF"},
                      NameCase{"SALES", "sales.dbf", "SALES.DBF", "sales.dbf"},
                      NameCase{"DATA\\SALES", "data/Sales.Dbf",
                               "DATA\\SALES.DBF", "data/Sales.Dbf"},
                      // The extension is that of the last part of the path: a
                      // dot in a folder's name is none.
                      NameCase{"..\\DATA\\SALES", "data/SALES.DBF",
                               "..\\DATA\\SALES.DBF", ""},
                      NameCase{"./DATA/SALES", "data/SALES.DBF",
                               "./DATA/SALES.DBF", "./data/SALES.DBF"},
                      NameCase{"DATA.D\\SALES.X", "data.d/sales.dbf",
                               "DATA.D\\SALES.DBF", "data.d/sales.dbf"},
                      NameCase{"", "SALES.DBF", ".DBF", ""},
                      // 255 bytes, folders included, are a name; one more is
                      // refused, not cut short, even when such a file exists.
                      NameCase{"DATA\\" + std::string(246, 'A'),
                               "data/" + std::string(246, 'A') + ".DBF",
                               "DATA\\" + std::string(246, 'A') + ".DBF",
                               "data/" + std::string(246, 'A') + ".DBF"},
                      NameCase{"DATA\\" + std::string(247, 'A') + ".XYZ",
                               "data/" + std::string(247, 'A') + ".DBF",
                               "DATA\\" + std::string(247, 'A') + ".DBF", ""}));

TEST(OpenDatabase, RefusesWhatCannotBeOpened) {
  ScratchDir dir;
  mkdir("FOLDER.DBF", 0755);
  mkfifo("PIPE.DBF", 0644);
  write_dbf("LOCKED.DBF", {{"F", 'C', 1}}, {});
  chmod("LOCKED.DBF", 0);
  // Root reads files whatever their mode, so for root the LOCKED case would open and has to be
  // skipped.
  const bool can_read_anything = geteuid() == 0;

  for (const char* name : {"NOSUCH", "FOLDER", "LOCKED"}) {
    if (std::string(name) == "LOCKED" && can_read_anything) continue;
    SCOPED_TRACE(name);
    TestRun t;
    EXPECT_EQ(open_table(t, name), exit_code::kMissingFile);
    EXPECT_EQ(t.console.text, missing_message(std::string(name) + ".DBF"));
    EXPECT_FALSE(t.run.table_file.is_open());
  }
  // A FIFO opens without waiting for a writer, and holds no header.
  TestRun t;
  // An ordinary read-only open of a FIFO blocks until a writer comes, so if that behaviour is lost
  // this test hangs instead of failing.
  EXPECT_EQ(open_table(t, "PIPE"), exit_code::kNotDbase);
  EXPECT_EQ(t.console.text, not_dbase_message());
}

struct BadTable {
  // Also becomes the test's name, so labels must still differ once their punctuation is replaced.
  const char* what;
  std::string bytes;
};

void PrintTo(const BadTable& c, std::ostream* out) {
  *out << c.what;
}

class NotDbase : public ::testing::TestWithParam<BadTable> {};

TEST_P(NotDbase, IsRejectedWithItsMessage) {
  ScratchDir dir;
  write_file("BAD.DBF", GetParam().bytes);
  TestRun t;
  EXPECT_EQ(open_table(t, "BAD"), exit_code::kNotDbase);
  EXPECT_EQ(t.console.text, not_dbase_message());
}

// Makes fields F0, F1 and so on, all of one length. The caller has to supply the matching record
// length, 1 + count * length: 129 fields of 2 bytes need 259.
std::string descriptors(int count, uint8_t length) {
  std::string all;
  for (int i = 0; i < count; ++i) {
    all += descriptor_bytes("F" + std::to_string(i), 'C', length);
  }
  return all;
}

// One 10-byte field, for which 65 (32 + 32 + 1) is the right header length and 11 (1 + 10) the
// right record length. The cases below depart from these numbers or cut the bytes short.
const std::string kOneField = descriptor_bytes("NAME", 'C', 10);

// The last case shows that the number of fields is limited, not just their total length: 255
// fields of 1 byte and a single one of length 0 give a correct record length of 256, yet the 256th
// field is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, NotDbase,
    ::testing::Values(
        BadTable{"empty", ""},
        BadTable{"inside the header", header_bytes(1, 65, 11).substr(0, 20)},
        BadTable{"header without descriptors", header_bytes(0, 33, 1)},
        BadTable{"inside a descriptor",
                 header_bytes(0, 65, 11) + kOneField.substr(0, 17)},
        BadTable{"no end mark", header_bytes(0, 65, 11) + kOneField},
        BadTable{"record length 0",
                 raw_table(kOneField, 0, 1, std::string(11, ' '))},
        BadTable{"record length too short", raw_table(kOneField, 10, 0)},
        BadTable{"record length too long", raw_table(kOneField, 12, 0)},
        BadTable{"no fields, record length 2", raw_table("", 2, 0)},
        // More fields than any dBASE writer makes, their record length
        // right.
        BadTable{"256 fields", raw_table(descriptors(256, 1), 257, 0)},
        BadTable{"300 fields", raw_table(descriptors(300, 1), 301, 0)},
        BadTable{"256 fields of length 0",
                 raw_table(descriptors(255, 1) + descriptors(1, 0), 256, 0)}),
    [](const auto& test) {
      // GoogleTest takes only letters, digits and underscores in a test name: "record length 0"
      // becomes record_length_0.
      std::string name = test.param.what;
      for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(OpenDatabase, AcceptsTheEdgesOfTheFormat) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t field_count;
  };
  // The descriptors end at the 0D mark, not where the header length says: 60000 is accepted
  // although the file stops right after the mark. The second case is the refused "no end mark"
  // table with just that byte added.
  const std::vector<Case> cases = {
      {"no fields", raw_table("", 1, 0), 0},
      {"ends at the end mark", header_bytes(0, 65, 11) + kOneField + "\x0D", 1},
      {"129 fields", raw_table(descriptors(129, 2), 259, 0), 129},
      {"255 fields", raw_table(descriptors(255, 2), 511, 0), 255},
      {"header length beyond the file", header_bytes(5, 60000, 1) + "\x0D", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so that no T.DBF is left over from the one before.
    ScratchDir dir;
    write_file("T.DBF", c.bytes);
    TestRun t;
    ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
    EXPECT_EQ(t.run.catalog.field_count(), c.field_count);
    EXPECT_FALSE(t.run.catalog.table_at_end);
  }
}

// Header bytes 4 to 7, all four of them.
TEST(OpenDatabase, CountsRecordsIn32Bits) {
  ScratchDir dir;
  // 65537 is 0x10001, so a count cut to 16 bits would be 1. Only the last record holds z, which
  // shows that record 65537 was loaded and not record 1.
  std::vector<Row> rows(65537, Row{"x"});
  rows.back() = Row{"z"};
  write_dbf("BIG.DBF", {{"F", 'C', 1}}, rows);
  TestRun t;
  ASSERT_EQ(open_table(t, "BIG"), -1) << t.console.text;
  EXPECT_EQ(t.run.catalog.record_count, 65537u);
  load_record(t.run.table_file, t.run.catalog, 65537);
  EXPECT_STREQ(t.run.catalog.fields[0].text(), "z");

  // The count lies above the largest signed 32-bit number and would turn negative in an int. The
  // two bytes of data are a single record: flag and one-byte field.
  write_file("HUGE.DBF", raw_table(descriptor_bytes("F", 'C', 1), 2,
                                   0xFEDCBA98u, std::string(2, 'y')));
  TestRun huge;
  ASSERT_EQ(open_table(huge, "HUGE"), -1) << huge.console.text;
  EXPECT_EQ(huge.run.catalog.record_count, 0xFEDCBA98u);
  // The catalogue repeats the header's claim, while records_held goes by what the file contains.
  EXPECT_EQ(records_held(huge.run.table_file, huge.run.catalog), 1u);
}

}  // namespace
}  // namespace tova::testing
