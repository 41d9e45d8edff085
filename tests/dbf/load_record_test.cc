// Loading records: values in their printed form, blank records outside the
// table and past the end of a short file, and records anywhere in a large
// file, read in any order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbf/table.h"
#include "support/files.h"
#include "table_fixtures.h"

namespace tova::testing {
namespace {

// The loaded values, each up to its terminating zero.
std::vector<std::string> values(Run& run) {
  std::vector<std::string> all;
  for (Field& f : run.catalog.fields) all.emplace_back(f.text());
  return all;
}

// Every buffer still holds length bytes and its zero.
void expect_buffers_intact(const FieldCatalog& c) {
  for (const Field& f : c.fields) {
    ASSERT_EQ(f.value.size(), f.length + 1u) << f.name;
    EXPECT_EQ(f.value.back(), '\0') << f.name;
  }
}

TEST(LoadRecord, PutsDatesAndZeroNumbersInPrintedForm) {
  ScratchDir dir;
  write_dbf("T.DBF",
            {{"NAME", 'C', 6},
             {"AMOUNT", 'N', 8, 2},
             {"DAY", 'D', 8},
             {"PAID", 'L', 1},
             {"NOTE", 'M', 10},
             {"STAMP", 'D', 10},
             {"SHORT", 'D', 6},
             {"COUNT", 'N', 5}},
            {{" ab", "   12.50", "19910719", "T", "        17", "2023123199",
              "199107", "    0"},
             {"", "    0.00", "", "?", "", "", "", "   -1"},
             {"x", "   -0.00", "20000101", "F", "", "", "", "     "}},
            {1});
  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;

  const std::vector<std::vector<std::string>> expected = {
      {" ab   ", "   12.50", "91.07.19", "T", "        17", "23.12.3199",
       "199107", "     "},
      // Record 2 is marked deleted; it loads like the others.
      {"      ", "     .  ", "  .  .  ", "?", "          ", "  .  .    ",
       "      ", "   -1"},
      {"x     ", "   -0.00", "00.01.01", "F", "          ", "  .  .    ",
       "      ", "     "},
  };
  for (uint16_t r = 1; r <= expected.size(); ++r) {
    SCOPED_TRACE(r);
    load_record(t.run.table_file, t.run.catalog, r);
    EXPECT_EQ(values(t.run), expected[r - 1]);
    expect_buffers_intact(t.run.catalog);
  }
  EXPECT_FALSE(t.run.catalog.table_at_end);
}

TEST(LoadRecord, BlanksZeroNumbersKeepingTheirPoint) {
  struct Case {
    int length;
    int decimals;
    const char* stored;
    const char* loaded;
  };
  const std::vector<Case> cases = {
      {8, 2, "    0.00", "     .  "},
      {5, 0, "    0", "     "},
      {8, 2, "   -0.00", "   -0.00"},
      {8, 2, "        ", "     .  "},
      {8, 2, "    0.01", "    0.01"},
      {6, 2, "00.000", "   .  "},
      {4, 3, "0.00", ".   "},
      // No room for the point: none is put.
      {4, 4, "0000", "    "},
      {4, 5, "  0.", "    "},
      {1, 0, "0", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ScratchDir dir;
    write_dbf("N.DBF", {{"N", 'N', c.length, c.decimals}}, {{c.stored}});
    TestRun t;
    ASSERT_EQ(open_table(t, "N"), -1) << t.console.text;
    load_record(t.run.table_file, t.run.catalog, 1);
    EXPECT_EQ(values(t.run), std::vector<std::string>{c.loaded});
  }
}

TEST(LoadRecord, GivesBlanksOutsideTheTable) {
  ScratchDir dir;
  write_dbf("T.DBF", {{"NAME", 'C', 4}, {"DAY", 'D', 8}, {"N", 'N', 3, 1}},
            {{"abcd", "19910719", "1.5"}, {"efgh", "19920101", "2.5"}});
  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
  const std::vector<std::string> blank = {"    ", "        ", "   "};
  for (uint16_t r : {uint16_t{0}, uint16_t{3}, uint16_t{65535}}) {
    SCOPED_TRACE(r);
    load_record(t.run.table_file, t.run.catalog, 2);
    ASSERT_EQ(values(t.run)[0], "efgh");
    load_record(t.run.table_file, t.run.catalog, r);
    EXPECT_EQ(values(t.run), blank);
    expect_buffers_intact(t.run.catalog);
  }
  EXPECT_FALSE(t.run.catalog.table_at_end);
}

TEST(LoadRecord, RestoresAValueThatWasConsumedInPlace) {
  ScratchDir dir;
  write_dbf("T.DBF", {{"NAME", 'C', 8}}, {{"abcdefgh"}});
  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
  load_record(t.run.table_file, t.run.catalog, 1);
  // What a report does with a long value: prints its front and moves the
  // rest, with its zero, to the start of the buffer.
  char* text = t.run.catalog.fields[0].text();
  std::copy_n(text + 5, 4, text);
  ASSERT_STREQ(text, "fgh");
  load_record(t.run.table_file, t.run.catalog, 1);
  EXPECT_STREQ(text, "abcdefgh");
  load_record(t.run.table_file, t.run.catalog, 0);
  EXPECT_STREQ(text, "        ");
}

// A record's text: its number, and bytes that differ from record to record.
Row row_for(int n) {
  const std::string number = std::to_string(n);
  std::string text(70, static_cast<char>('a' + n % 26));
  text.replace(0, number.size(), number);
  return {text, std::string(6 - number.size(), ' ') + number};
}

TEST(LoadRecord, ReadsEveryRecordOfALargeTableInAnyOrder) {
  ScratchDir dir;
  // 2000 records of 77 bytes: about 150 KiB, so records lie far past 64 KiB
  // and straddle the reader's blocks.
  const int count = 2000;
  std::vector<Row> rows;
  for (int n = 1; n <= count; ++n) rows.push_back(row_for(n));
  write_dbf("BIG.DBF", {{"TEXT", 'C', 70}, {"NUMBER", 'N', 6}}, rows);
  TestRun t;
  ASSERT_EQ(open_table(t, "BIG"), -1) << t.console.text;

  std::vector<int> order;
  for (int n = 1; n <= count; ++n) order.push_back(n);
  std::vector<int> backwards(order.rbegin(), order.rend());
  std::vector<int> strided;
  for (int n = 1; n <= count; n += 97) strided.push_back(n);
  for (int n = count; n >= 1; n -= 89) strided.push_back(n);
  for (const auto& sequence : {order, backwards, strided}) {
    for (int n : sequence) {
      load_record(t.run.table_file, t.run.catalog, static_cast<uint16_t>(n));
      ASSERT_EQ(values(t.run), row_for(n)) << "record " << n;
    }
  }
  EXPECT_FALSE(t.run.catalog.table_at_end);
}

TEST(LoadRecord, ReachesRecordsNearTheFourGigabyteMark) {
  ScratchDir dir;
  // 128 fields of 255 bytes and 65535 records: the last record starts about
  // 2 GiB into the file.  The file is sparse but for its header and the
  // first and last records.
  std::string descriptors;
  for (int i = 0; i < 128; ++i) {
    descriptors += descriptor_bytes("F" + std::to_string(i), 'C', 255);
  }
  const uint16_t record_length = 128 * 255 + 1;
  std::string table = raw_table(descriptors, record_length, 65535);
  table.pop_back();  // the end-of-file byte goes behind the last record
  const uint64_t first = table.size();
  const uint64_t last = first + uint64_t{65534} * record_length;
  auto record_of = [&](char fill) {
    std::string record(record_length, fill);
    record[0] = ' ';
    return record;
  };
  write_file("FAR.DBF", table + record_of('1'));
  const int fd = ::open("FAR.DBF", O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::string last_record = record_of('9') + "\x1A";
  ASSERT_EQ(pwrite(fd, last_record.data(), last_record.size(),
                   static_cast<off_t>(last)),
            static_cast<ssize_t>(last_record.size()));
  close(fd);

  TestRun t;
  ASSERT_EQ(open_table(t, "FAR"), -1) << t.console.text;
  load_record(t.run.table_file, t.run.catalog, 65535);
  EXPECT_EQ(values(t.run),
            std::vector<std::string>(128, std::string(255, '9')));
  load_record(t.run.table_file, t.run.catalog, 1);
  EXPECT_EQ(values(t.run),
            std::vector<std::string>(128, std::string(255, '1')));
  EXPECT_FALSE(t.run.catalog.table_at_end);
}

TEST(LoadRecord, GivesBlanksForRecordsTheFileDoesNotHold) {
  ScratchDir dir;
  // The header promises 5 records of "N"(4) and "D"(8); the file holds 3
  // and the front of a fourth, and no end-of-file byte.
  const std::string descriptors =
      descriptor_bytes("N", 'N', 4) + descriptor_bytes("D", 'D', 8);
  std::string table = raw_table(descriptors, 13, 5);
  table.pop_back();
  table += " 100119910101 200219920202 300319930303 4004199";
  write_file("SHORT.DBF", table);

  TestRun t;
  ASSERT_EQ(open_table(t, "SHORT"), -1) << t.console.text;
  EXPECT_FALSE(t.run.catalog.table_at_end);
  load_record(t.run.table_file, t.run.catalog, 3);
  EXPECT_EQ(values(t.run), (std::vector<std::string>{"3003", "93.03.03"}));
  // The last full record ends where the file ends: not yet past its end.
  EXPECT_FALSE(t.run.catalog.table_at_end);
  for (uint16_t r : {uint16_t{4}, uint16_t{5}, uint16_t{1000}}) {
    SCOPED_TRACE(r);
    load_record(t.run.table_file, t.run.catalog, 2);
    load_record(t.run.table_file, t.run.catalog, r);
    EXPECT_EQ(values(t.run), (std::vector<std::string>{"    ", "        "}));
    expect_buffers_intact(t.run.catalog);
  }
  // 1000 lies outside the table and touches no file; 4 and 5 did.
  EXPECT_TRUE(t.run.catalog.table_at_end);
}

TEST(LoadRecord, ReadsFromWhereTheHeaderSaysRecordsStart) {
  ScratchDir dir;
  // A header length with room to spare behind the end mark, as some
  // writers leave.
  const std::string descriptors = descriptor_bytes("C", 'C', 3);
  const std::string table = header_bytes(1, 32 + 32 + 8, 4) + descriptors +
                            "\x0D"
                            "\x1A"
                            "zzzzzz"
                            " abc"
                            "\x1A";
  write_file("GAP.DBF", table);
  TestRun t;
  ASSERT_EQ(open_table(t, "GAP"), -1) << t.console.text;
  load_record(t.run.table_file, t.run.catalog, 1);
  EXPECT_EQ(values(t.run), std::vector<std::string>{"abc"});
}

}  // namespace
}  // namespace tova::testing
