// The built program with tables that other programs write: zero and control
// bytes inside values, FoxPro's binary fields and its hidden null flags,
// UTF-8 tables declared by a .cpg file, and tables of up to 255 fields.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foreign_table_fixture.h"
#include "support/dbf_writer.h"
#include "support/fake_lp.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/process.h"

namespace tova::testing {
namespace {

// A dBASE III table as a quote file leaves it: a zero byte ending a number
// (shapelib, like every dBASE writer, pads with a blank, so it is put in
// afterwards), line ends, an end-of-file byte and a bell inside text.
void write_stray_bytes_table() {
  write_dbf("T.DBF",
            {{"PRICE", 'N', 7, 2},
             {"ZERO", 'N', 7, 2},
             {"DAY", 'D', 8},
             {"NAME", 'C', 6},
             {"ADDR", 'C', 12},
             {"MARK", 'C', 5}},
            {{"  1.00", "  0.00", "19910719", "ab cd", "Rd 1\r\nApt 2",
              "x\x1Ay\x07z"}});
  const size_t at = first_value_offset("T.DBF");
  patch_file("T.DBF", at + 6, std::string(1, '\0'));       // PRICE
  patch_file("T.DBF", at + 7 + 6, std::string(1, '\0'));   // ZERO
  patch_file("T.DBF", at + 14 + 7, std::string(1, '\0'));  // DAY
  patch_file("T.DBF", at + 22 + 2, std::string(1, '\0'));  // NAME
}

const std::vector<std::string> kStrayBytesCard = {
    "<*1     >", "2D: |*1     |",  "[*2     ]", "[*3      ]",
    "[*4    ]",  "[*5          ]", "[*6   ]",
};

// Every byte below 0x20 is a blank once loaded: the value keeps its length
// and the zero rule sees the blanks.
const std::vector<std::string> kStrayBytesShown = {
    "<  1.00 >", "2D: |  1.00 |",  "[    .  ]", "[91.07.1 ]",
    "[ab cd ]",  "[Rd 1  Apt 2 ]", "[x y z]",
};

TEST_F(ForeignTable, ZeroAndControlBytesAreBlanksInTheMultiReport) {
  write_stray_bytes_table();
  const auto result = print(3, kStrayBytesCard);
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(report_lines(), kStrayBytesShown);
  expect_no_control_bytes(read_file("OUT.TXT"));
}

TEST_F(ForeignTable, ZeroAndControlBytesAreBlanksInTheGrid) {
  write_stray_bytes_table();
  const auto result = print(2, {"|*1     |*4    |*5          |*6   |&FIELD"});
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  // Compressed printing drops trailing blanks only: the blank that was a
  // zero byte inside "ab cd" stays, and nothing behind it is lost.
  EXPECT_EQ(report_lines(),
            std::vector<std::string>{"|  1.00 |ab cd |Rd 1  Apt 2 |x y z|"});
  expect_no_control_bytes(read_file("OUT.TXT"));
}

TEST_F(ForeignTable, ZeroAndControlBytesNeverReachThePrinter) {
  write_stray_bytes_table();
  const auto result = print(3, kStrayBytesCard, "/O=PRN");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  const auto jobs = fake_lp_jobs(dir.file("spool"));
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(printed_lines(), kStrayBytesShown);
  expect_no_control_bytes(jobs[0]);
}

// FoxPro's binary types at their extremes, written by python3-dbf; SHARE is
// a double with 3 decimals (python3-dbf writes 0, FoxPro the count chosen).
void write_binary_table() {
  write_python_dbf_table("T.DBF", R"({
    "fields": "CNT I; PRICE Y; RATE B; SHARE B; STAMP T; NAME C(4) NULL",
    "decimals": {"SHARE": 3},
    "records": [
      [-2147483647, "-922337203685477.5807", "-1.7976931348623157e308",
       "0.125", "0001-01-01T00:00:00", "ab"],
      [2147483646, "922337203685477.5807", "5e-324",
       "-2.5", "9999-12-31T23:59:59.999", null],
      [0, "0", "0.1", "1e300", null, "cd"],
      [10, "-0.0001", "123456789012345680000",
       "1234567890123456.5", "2023-12-31T23:59:58", "ef"]
    ]})");
}

// A slot exactly `width` bytes wide for `placeholder`.
std::string slot(const std::string& placeholder, size_t width) {
  return "[" + placeholder + std::string(width - placeholder.size(), ' ') + "]";
}

// One line per field, showing records 1 to 4 of the group side by side.
std::vector<std::string> binary_card() {
  const std::vector<size_t> widths = {11, 21, 20, 20, 17, 4, 1};
  std::vector<std::string> lines;
  for (size_t f = 0; f < widths.size(); ++f) {
    const std::string field = "*" + std::to_string(f + 1);
    std::string line;
    for (const char* offset : {"", "+1", "+2", "+3"}) {
      line += slot(field + offset, std::max<size_t>(widths[f], 4));
    }
    lines.push_back(line);
  }
  return lines;
}

// The slots of binary_card() holding `values`, each right-aligned in
// `width` bytes.
std::string shown(const std::vector<std::string>& values, size_t width) {
  std::string line;
  for (const std::string& v : values) {
    const std::string text = std::string(width - v.size(), ' ') + v;
    line +=
        "[" + text + std::string(std::max<size_t>(width, 4) - width, ' ') + "]";
  }
  return line;
}

TEST_F(ForeignTable, BinaryFieldsShowAsRightAlignedText) {
  write_binary_table();
  // One group: records 1 to 4 side by side.
  const auto result = print(3, binary_card(), "/O=OUT.TXT/E=1");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  const std::vector<std::string> expected = {
      // I: a decimal integer, 11 wide.
      shown({"-2147483647", "2147483646", "0", "10"}, 11),
      // Y: 4 places, 21 wide.
      shown({"-922337203685477.5807", "922337203685477.5807", "0.0000",
             "-0.0001"},
            21),
      // B without decimals: the shortest exact form, cut to the most digits
      // that fit 20 bytes when it is longer.
      shown({"-1.797693134862e+308", "5e-324", "0.1", "1.23456789012346e+20"},
            20),
      // B with 3 decimals; a value too long for them in 20 bytes falls back
      // to the shortest form.
      shown({"0.125", "-2.500", "1e+300", "1234567890123456.500"}, 20),
      // T: YY.MM.DD hh:mm:ss, blank when zero, rounded to the second:
      // 9999-12-31 23:59:59.999 is the first second of the year 10000.
      shown({"01.01.01 00:00:00", "00.01.01 00:00:00", "", "23.12.31 23:59:58"},
            17),
      // Character values stay left-aligned.
      shown({"ab  ", "    ", "cd  ", "ef  "}, 4),
      // The hidden null flags: blank.
      shown({"", "", "", ""}, 1),
  };
  EXPECT_EQ(report_lines(), expected);
  expect_no_control_bytes(read_file("OUT.TXT"));
}

TEST_F(ForeignTable, GridGeneratorSizesBinaryColumnsAndSkipsNullFlags) {
  write_binary_table();
  // No serial column, every field, NAME at its default width, the default
  // title, and no report.
  const auto result = print(2, {}, "/O=OUT.TXT", "NYYYYYY\n\nN");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(result.out.find("_NULLFLAGS"), std::string::npos)
      << utf8(result.out);
  // Columns of the shown widths, rounded up to even: 12, 22, 20, 20, 18, 4.
  std::string field_row = gb("┃");
  int field = 1;
  for (size_t width : {12u, 22u, 20u, 20u, 18u, 4u}) {
    const std::string placeholder = "*" + std::to_string(field++);
    field_row += placeholder + std::string(width - placeholder.size(), ' ') +
                 gb(field == 7 ? "┃" : "│");
  }
  field_row += "&field";
  const std::string sample = read_file("S.TXT");
  EXPECT_NE(sample.find(field_row + "\r\n"), std::string::npos) << utf8(sample);
  EXPECT_NE(result.out.find(gb(" 已形成, 宽度 = 110\n")), std::string::npos)
      << utf8(result.out);
}

TEST_F(ForeignTable, GeneratedGridPrintsBinaryValuesInTheirColumns) {
  write_binary_table();
  // As above, and then the report.
  const auto result = print(2, {}, "/O=OUT.TXT", "NYYYYYY\n\nY");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  const std::vector<std::pair<std::string, size_t>> first_record = {
      {"-2147483647", 12},          {"-922337203685477.5807", 22},
      {"-1.797693134862e+308", 20}, {"               0.125", 20},
      {"01.01.01 00:00:00", 18},    {"ab", 4}};
  std::string row = gb("┃");
  for (const auto& [text, width] : first_record) {
    row += text + std::string(width - text.size(), ' ') +
           gb(&text == &first_record.back().first ? "┃" : "│");
  }
  const auto lines = report_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end())
      << utf8(read_file("OUT.TXT"));
  expect_no_control_bytes(read_file("OUT.TXT"));
}

TEST_F(ForeignTable, CardGeneratorSkipsNullFlags) {
  write_binary_table();
  // The title first, then the fields, then no report.
  const auto result = print(3, {}, "/O=OUT.TXT", "\nYYYYYYN");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(result.out.find("_NULLFLAGS"), std::string::npos)
      << utf8(result.out);
  const std::string sample = read_file("S.TXT");
  EXPECT_NE(sample.find(gb("┃STAMP     │*5")), std::string::npos)
      << utf8(sample);
  EXPECT_EQ(sample.find("*7"), std::string::npos) << utf8(sample);
  // One value line for each of the six fields.
  EXPECT_EQ(lines_of(sample).size(), 2u * 6 + 4);
}

// "北京市朝阳区" in UTF-8, cut at a 7-byte column end, and characters that
// GB2312 lacks (the euro sign, the 镕 of GBK, an emoji).
void write_utf8_table(const std::string& code_page) {
  write_dbf("T.DBF", {{"名称", 'C', 20}, {"NOTE", 'C', 12}},
            {{"北京市朝阳区", "€镕😀x"}}, {}, code_page);
}

const std::vector<std::string> kUtf8Grid = {"|*1     |*2          |&FIELD"};

TEST_F(ForeignTable, Utf8TableIsShownInGb2312) {
  write_utf8_table("UTF-8");
  ASSERT_EQ(read_file("T.cpg"), "UTF-8");
  const auto result = print(2, kUtf8Grid);
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  // The cut never splits a character: 7 bytes hold three of them.
  EXPECT_EQ(report_lines(), (std::vector<std::string>{
                                gb("|北京市 |???x        |"),
                                gb("|朝阳区 |            |"),
                            }));
}

TEST_F(ForeignTable, Utf8FieldNamesAreAskedInGb2312) {
  write_utf8_table("UTF-8");
  const auto result = print(3, {}, "/O=OUT.TXT", "\nYYN");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_NE(result.out.find(gb("打印字段<<名称>>否?")), std::string::npos)
      << utf8(result.out);
  EXPECT_NE(read_file("S.TXT").find(gb("┃名称      │*1")), std::string::npos);
}

TEST_F(ForeignTable, CodePageFileDecidesOnUtf8Alone) {
  struct Case {
    const char* file;
    const char* says;
    bool utf8;
  };
  const std::vector<Case> cases = {
      {"T.cpg", "UTF-8", true},    {"t.CPG", "utf-8\r\n", true},
      {"T.Cpg", "UTF8", true},     {"T.cpg", "GBK", false},
      {"T.cpg", "936", false},     {"T.cpg", "GB2312", false},
      {"T.cpg", "GB18030", false}, {"T.cpg", "8859-1", false},
      {"T.cpg", "", false},        {"NONE", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.says);
    ScratchDir scratch;
    write_file("ZOLK40.DAT", plain_printer_codes());
    // The same bytes either way: UTF-8 text, or GB2312 text.
    write_dbf("T.DBF", {{"NAME", 'C', 20}},
              {{c.utf8 ? "北京市朝阳区" : gb("北京市朝阳区")}});
    if (std::string(c.file) != "NONE") write_file(c.file, c.says);
    write_file("TOVA", "T\r\n/S=S.TXT/O=OUT.TXT/TP=3\r\n\x1A");
    write_file("S.TXT", "[*1                  ]\r\n\x1A");
    const auto result = run_tova_binary({}, "", scratch.path());
    ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
    EXPECT_EQ(read_file("OUT.TXT"), gb("[北京市朝阳区        ]\r\n") + "\x1A");
  }
}

// A table that no .cpg file declares is read as GB2312; when the character
// values of the records read are all UTF-8, some beyond ASCII, standard
// error says so with the command that writes the .cpg file, and a run after
// that command converts the texts.
TEST_F(ForeignTable, AnUndeclaredUtf8TableIsNamedWithItsCodePageLine) {
  const std::string warning =
      "tova: warning: T.DBF: the table's texts look like UTF-8, but a table "
      "that no .cpg file declares is read as GB2312; if they are UTF-8, this "
      "makes TOVA convert them: echo UTF-8 > T.cpg\n";
  struct Case {
    const char* name;
    std::vector<std::string> names;  // NAME of record 1, 2, ...
    std::string code_page;           // the .cpg file; empty for none
    std::string range;               // the option of the records printed
    bool warned;
  };
  const std::vector<Case> cases = {
      {"UTF-8", {"Wang", "北京市朝阳区"}, "", "", true},
      // 北京 and the first byte of 市, cut by the field's end.
      {"cut by its field", {"北京\xE5"}, "", "", true},
      {"declared UTF-8", {"北京市朝阳区"}, "UTF-8", "", false},
      {"declared otherwise", {"北京市朝阳区"}, "GBK", "", false},
      {"GB2312", {gb("北京市朝阳区")}, "", "", false},
      {"ASCII", {"Wang", "Li"}, "", "", false},
      {"GB2312 behind UTF-8", {"北京", gb("北京市朝阳区")}, "", "", false},
      // Only the records read count.
      {"UTF-8 not read", {"Wang", "北京市朝阳区"}, "", "/E=1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    write_file("ZOLK40.DAT", plain_printer_codes());
    std::vector<Row> rows;
    for (const std::string& name : c.names) rows.push_back({name});
    write_dbf("T.DBF", {{"NAME", 'C', 7}}, rows);
    if (!c.code_page.empty()) write_file("T.cpg", c.code_page);
    write_file("TOVA", "T\r\n/S=S.TXT/O=OUT.TXT/TP=3" + c.range + "\r\n\x1A");
    write_file("S.TXT", "[*1     ]\r\n\x1A");
    const auto result = run_tova_binary({}, "", scratch.path());
    ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
    EXPECT_EQ(result.err, c.warned ? warning : "");
    if (!c.warned) continue;
    // The command as the warning gives it.
    ASSERT_EQ(
        run_process({"/bin/sh", "-c", "echo UTF-8 > T.cpg"}, "", scratch.path())
            .exit_code,
        0);
    const auto declared = run_tova_binary({}, "", scratch.path());
    EXPECT_EQ(declared.err, "");
    EXPECT_NE(read_file("OUT.TXT").find(gb("[北京")), std::string::npos);
  }
}

// A table of `count` character fields F1, F2, ...; field n holds "v" and n.
void write_wide_table(int count) {
  std::vector<FieldDefinition> fields;
  Row row;
  for (int n = 1; n <= count; ++n) {
    fields.push_back({"F" + std::to_string(n), 'C', 4});
    row.push_back("v" + std::to_string(n));
  }
  write_dbf("T.DBF", fields, {row});
}

TEST_F(ForeignTable, FieldsAbove128WorkInPlaceholders) {
  write_wide_table(200);
  const auto result =
      print(3, {"<*1   ><*129 ><*200 ><*200+0>", "<*201 ><*255 ><*256 >"});
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  // Above 128, a number past the table's fields is text, as it has always
  // been in tables of up to 128 fields.
  EXPECT_EQ(report_lines(),
            (std::vector<std::string>{"<v1   ><v129 ><v200 ><v200  >",
                                      "<*201 ><*255 ><*256 >"}));
}

TEST_F(ForeignTable, FieldsAbove128WorkInRowPatterns) {
  write_wide_table(200);
  const auto result = print(2, {"|*1  |*129 |*200 |*201 |&FIELD"});
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(report_lines(),
            std::vector<std::string>{"|v1  |v129 |v200 |*201 |"});
}

TEST_F(ForeignTable, GridGeneratorOffersFieldsAbove128) {
  write_wide_table(200);
  // Only fields 150 and 200, each at its default width.
  const std::string answers = "N" + std::string(149, 'N') + "Y\n" +
                              std::string(49, 'N') + "Y\n" + "\n" + "N";
  const auto result = print(2, {}, "/O=OUT.TXT", answers);
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_NE(read_file("S.TXT").find(gb("┃*150│*200┃&field\r\n")),
            std::string::npos)
      << utf8(read_file("S.TXT"));
}

TEST_F(ForeignTable, TablesOf255FieldsAreRead) {
  write_wide_table(255);
  const auto result = print(3, {"<*255 >"});
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(report_lines(), std::vector<std::string>{"<v255 >"});
}

TEST_F(ForeignTable, TablesOfMoreThan255FieldsAreRefusedWithTheReason) {
  write_wide_table(256);
  write_file("TOVA", "T\r\n/S=S.TXT/O=OUT.TXT/TP=3\r\n\x1A");
  write_file("S.TXT", "*1\r\n\x1A");
  const auto result = run_process(
      {"/bin/sh", "-c", "exec \"$0\" 2>ERR.TXT", TOVA_BINARY}, "", dir.path());
  EXPECT_EQ(result.exit_code, 8);
  const std::string last = gb("\n非dBASE数据库\n");
  EXPECT_EQ(result.out.substr(result.out.size() - last.size()), last)
      << utf8(result.out);
  EXPECT_NE(read_file("ERR.TXT").find("more than 255 fields"),
            std::string::npos)
      << read_file("ERR.TXT");
}

}  // namespace
}  // namespace tova::testing
