// The built program on tables past the old 16-bit limits: more than 65,535
// records, more than 4 GB, record ranges and page numbers beyond 32,767 and
// 65,535, and the blank rows a range prints behind a small table.  The
// tables are small in bytes (one or two short fields), so that the runs stay
// affordable under valgrind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

// A scratch directory with the printer codes, the parameter file REP for
// the table T and the sample table T.SMP.
class LargeTables : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(TOVA_DEFAULT_CODES_FILE,
                               dir_.file("ZOLK40.DAT"));
  }

  // Runs REP with `options` behind /S=T.SMP/O=OUT.TXT.
  ProcessResult run(const std::string& options, const std::string& keys = "") {
    write_file(dir_.file("REP"),
               "T\r\n/S=T.SMP/O=OUT.TXT" + options + "\r\n\x1A");
    return run_tova_binary({"REP"}, keys, dir_.path());
  }
  void sample(const std::string& text) { write_file(dir_.file("T.SMP"), text); }
  // T.DBF with records 1 to `count` of the two-field table (name_of, pay_of).
  void write_numbered_table(int count);
  std::string output() const { return read_file(dir_.file("OUT.TXT")); }

  ScratchDir dir_;
};

// The report's lines that start with `lead`, in order.
std::vector<std::string> lines_starting(const std::string& report,
                                        const std::string& lead) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < report.size()) {
    size_t end = report.find("\r\n", at);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(at, end - at);
    if (line.compare(0, lead.size(), lead) == 0) lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

// The record of `number` in the two-field table: its name and, as a
// right-aligned N(8,2), the number divided by 100.
std::string name_of(int number) {
  return "N" + std::to_string(number);
}

std::string pay_of(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%8.2f", number / 100.0);
  return text;
}

std::string row_of(int number) {
  std::string name = name_of(number);
  name.resize(10, ' ');
  return "|" + name + "|" + pay_of(number) + "|";
}

void LargeTables::write_numbered_table(int count) {
  std::vector<Row> records;
  for (int n = 1; n <= count; ++n) records.push_back({name_of(n), pay_of(n)});
  write_dbf(dir_.file("T.DBF"), {{"NAME", 'C', 10}, {"PAY", 'N', 8, 2}},
            records);
}

std::vector<std::string> rows_of(int first, int last) {
  std::vector<std::string> rows;
  for (int n = first; n <= last; ++n) rows.push_back(row_of(n));
  return rows;
}

// A table of 70,000 records: every record is printed, the first, the
// 65,536th and the last among them, and ranges reach past record 65,535.
TEST_F(LargeTables, SeventyThousandRecordsArePrintedToTheLast) {
  write_numbered_table(70000);
  sample("&HEAD\r\n|*1        |*2      |&FIELD\r\n&END\r\n\x1A");

  ProcessResult result = run("/TP=2/PM=0");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> rows = lines_starting(output(), "|");
  ASSERT_EQ(rows.size(), 70000u);
  EXPECT_EQ(rows.front(), "|N1        |    0.01|");
  EXPECT_EQ(rows[65535], "|N65536    |  655.36|");
  EXPECT_EQ(rows.back(), "|N70000    |  700.00|");

  result = run("/TP=2/PM=0/B=65530/E=65540");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(lines_starting(output(), "|"), rows_of(65530, 65540));
  EXPECT_NE(result.out.find(gb("START record  /B] = 65530\n")),
            std::string::npos);
  EXPECT_NE(result.out.find(gb("END record    /E] = 65540\n")),
            std::string::npos);

  result = run("/TP=2/PM=0/B=40000/E=40002");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(lines_starting(output(), "|"), rows_of(40000, 40002));
  EXPECT_NE(result.out.find(gb("START record  /B] = 40000\n")),
            std::string::npos);
}

// A header of 40,000,000 records of 130 bytes, 5.2 GB, held sparse: only the
// last three records have bytes, written where their offsets lie past 4 GB.
TEST_F(LargeTables, RecordsPastFourGigabytesAreRead) {
  constexpr uint32_t kCount = 40000000;
  constexpr size_t kRecordLength = 130;
  write_dbf(dir_.file("THREE.DBF"), {{"NAME", 'C', 10}, {"NOTE", 'C', 119}},
            {{"first", "one"}, {"second", "two"}, {"third", "three"}});
  const std::string three = read_file(dir_.file("THREE.DBF"));
  const size_t header_length =
      static_cast<unsigned char>(three[8]) |
      static_cast<size_t>(static_cast<unsigned char>(three[9])) << 8;
  ASSERT_EQ(three.size(), header_length + 3 * kRecordLength + 1);

  std::string header = three.substr(0, header_length);
  for (int i = 0; i < 4; ++i) {
    header[4 + static_cast<size_t>(i)] =
        static_cast<char>((kCount >> (8 * i)) & 0xFF);
  }
  const uint64_t records_end = header_length + uint64_t{kCount} * kRecordLength;
  const int fd = open(dir_.file("T.DBF").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(records_end + 1)), 0);
  ASSERT_EQ(pwrite(fd, header.data(), header.size(), 0),
            static_cast<ssize_t>(header.size()));
  const std::string last_three = three.substr(header_length);  // and 0x1A
  ASSERT_EQ(pwrite(fd, last_three.data(), last_three.size(),
                   static_cast<off_t>(records_end - 3 * kRecordLength)),
            static_cast<ssize_t>(last_three.size()));
  ASSERT_EQ(close(fd), 0);
  ASSERT_GT(records_end, uint64_t{1} << 32);

  sample("|*0        |*1        |*2    &FIELD\r\n\x1A");
  for (const char* range : {"/B=39999998/E=40000000", "/B=39999998"}) {
    SCOPED_TRACE(range);
    const ProcessResult result = run(std::string("/TP=2/PM=0") + range);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");  // the file holds every record it counts
    EXPECT_EQ(lines_starting(output(), "|"),
              (std::vector<std::string>{"| 39999998 |first     |one",
                                        "| 39999999 |second    |two",
                                        "| 40000000 |third     |three"}));
  }
}

// Behind a table of 10 records a range prints blank rows, never past record
// 65,535: /E=-1 and /E=70000 print the same report, and standard error says
// how many blank rows it holds.
TEST_F(LargeTables, BlankRowsBehindASmallTableStopAtRecord65535) {
  write_numbered_table(10);
  sample("|*0    |*1        |&FIELD\r\n\x1A");

  std::string first_report;
  for (const char* end : {"-1", "70000"}) {
    SCOPED_TRACE(end);
    const ProcessResult result = run(std::string("/TP=2/PM=0/E=") + end);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::string asked = end[0] == '-' ? "4294967295" : end;
    EXPECT_NE(result.out.find(gb("END record    /E] = " + asked + "\n")),
              std::string::npos);
    EXPECT_EQ(result.err,
              "tova: warning: /E=" + asked +
                  " lies beyond the table's end (10 records): the report "
                  "prints 65525 empty rows, from record 11 to record 65535; "
                  "empty rows go no further than record 65535 or the "
                  "table's last record, whichever is greater\n");
    const std::string report = output();
    const std::vector<std::string> rows = lines_starting(report, "|");
    ASSERT_EQ(rows.size(), 65535u);
    EXPECT_EQ(rows[9], "|  10  |N10       |");
    EXPECT_EQ(rows[10], "|  11  |          |");
    EXPECT_EQ(rows.back(), "| 65535|          |");
    if (first_report.empty()) {
      first_report = report;
    } else {
      EXPECT_TRUE(report == first_report);
    }
  }
}

// The serial column of a generated grid holds the table's last record
// number: 4 bytes up to 9,999 records, then the smallest even width.
TEST_F(LargeTables, GeneratedSerialColumnHoldsTheLastRecordNumber) {
  const struct {
    int records;
    std::string heading;  // the serial column's heading row part
    std::string field;    // its part of the field row
    std::string last_two;
  } cases[] = {
      {9999, "序号", "*0  ", "9998│x ┃ / 9999│x ┃"},
      {10000, " 序号 ", "*0    ", " 9999 │x ┃ /  10000│x ┃"},
      {100000, " 序号 ", "*0    ", " 99999│x ┃ / 100000│x ┃"},
      {1000000, "  序号  ", "*0      ", " 999999 │x ┃ /  1000000│x ┃"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    std::filesystem::remove(dir_.file("T.SMP"));
    write_dbf(dir_.file("T.DBF"), {{"F", 'C', 1}},
              std::vector<Row>(static_cast<size_t>(c.records), Row{"x"}));
    const std::string range = "/TP=2/PM=0/B=" + std::to_string(c.records - 1);
    // The serial column, field F, the default title, then print.
    const ProcessResult result = run(range, "yy\ny");
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::string grid = read_file(dir_.file("T.SMP"));
    EXPECT_NE(grid.find(gb("┃" + c.heading + "│F ┃&head\r\n")),
              std::string::npos)
        << utf8(grid);
    EXPECT_NE(grid.find(gb("┃" + c.field + "│*1┃&field\r\n")),
              std::string::npos)
        << utf8(grid);
    const std::vector<std::string> rows =
        lines_starting(output(), gb("┃").substr(0, 1));
    std::string printed;
    for (const std::string& row : rows) {
      if (row.find('x') == std::string::npos) continue;
      printed += (printed.empty() ? "" : " / ") + utf8(row).substr(3);
    }
    EXPECT_EQ(printed, c.last_two);
  }
}

// Page numbers are 32-bit: page 32,768 follows page 32,767 in the card
// report, through "*^" in the page bottom of the grid report too.
TEST_F(LargeTables, PageNumbersPass32767) {
  write_dbf(dir_.file("T.DBF"), {{"F", 'C', 1}}, {{"a"}, {"b"}, {"c"}, {"d"}});
  const std::vector<std::string> pages = {gb("第 32766 页"), gb("第 32767 页"),
                                          gb("第 32768 页"), gb("第 32769 页")};

  sample("*^          *0\r\n\x1A");
  ProcessResult result = run("/TP=3/PM=0/YM=32766");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(output(), pages[0] + " 1\r\n^^\r\n" + pages[1] + " 2\r\n^^\r\n" +
                          pages[2] + " 3\r\n^^\r\n" + pages[3] + " 4\r\n\x1A");

  sample("*1  &FIELD\r\n*^          &BOTTOM\r\n\x1A");
  result = run("/TP=2/PM=0/PL=2/YM=32766");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(lines_starting(output(), gb("第").substr(0, 1)), pages);
}

}  // namespace
}  // namespace tova::testing
