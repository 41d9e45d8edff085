// The built program with memo tables written by python3-dbf: both reports
// print the memos' texts (the grid counting each record's own memo lines
// and carrying rows taller than a page over pages), the generators offer
// memo fields that have their memo file, and standard error tells of a
// missing or damaged memo file while the run ends with 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "foreign_table_fixture.h"
#include "support/dbf_writer.h"
#include "support/gb.h"
#include "table_fixtures.h"

namespace tova::testing {
namespace {

using MemoTable = ForeignTable;

// Record 2 needs 2 lines in a 10-byte column (its fifth character moves
// whole to the second), record 3 needs 3, record 4 needs 10.
void write_memo_table(const char* dbf_type = "db3") {
  write_python_dbf_table("T.DBF", std::string(R"({"dbf_type": ")") + dbf_type +
                                      R"(", "fields": "NAME C(4); NOTE M",
    "records": [
      ["ab", "short"],
      ["cd", "a一二三四五六"],
      ["ef", "abcdefghij\r\nklmnopqrst\r\nuvwxy"],
      ["gh", "aaaaaaaaaabbbbbbbbbbccccccccccddddddddddeeeeeeeeeeffffffffffgggggggggghhhhhhhhhhiiiiiiiiiijjjjjjjjjj"],
      ["ij", "end"]]})");
}

const std::vector<std::string> kGrid = {
    "|No. |Name|Note      |&head",
    "+----+----+----------+&head &inter",
    "|*0  |*1  |*2        |&field",
    "+----+----+----------+&bottom",
    "the end&end",
};

std::vector<std::string> head() {
  return {"|No. |Name|Note      |", "+----+----+----------+"};
}

std::vector<std::string> joined(
    const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts)
    lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

const std::string kRule = "+----+----+----------+";

// /PL=10: 9 lines above the bottom, 7 below the head.  Rows are their
// lines and the separator in front.  Record 3 (4 lines) does not fit behind
// record 2 and waits; record 4 (11 lines) is taller than a page and starts
// behind record 3, going on over the next page; record 5 waits for a page.
std::vector<std::string> memo_grid_pages(
    const std::vector<std::string>& last_page_rows) {
  return joined({
      head(),
      {"|  1 |ab  |short     |", kRule, "|  2 |cd  |" + gb("a一二三四") + " |",
       "|    |    |" + gb("五六") + "      |", kRule, "^^"},
      head(),
      {"|  3 |ef  |abcdefghij|", "|    |    | klmnopqrs|",
       "|    |    |t uvwxy   |", kRule, "|  4 |gh  |aaaaaaaaaa|",
       "|    |    |bbbbbbbbbb|", "|    |    |cccccccccc|", kRule, "^^"},
      head(),
      {"|    |    |dddddddddd|", "|    |    |eeeeeeeeee|",
       "|    |    |ffffffffff|", "|    |    |gggggggggg|",
       "|    |    |hhhhhhhhhh|", "|    |    |iiiiiiiiii|",
       "|    |    |jjjjjjjjjj|", kRule, "^^"},
      head(),
      last_page_rows,
  });
}

TEST_F(MemoTable, GridCountsEachRecordsMemoLinesAndCarriesTallRows) {
  write_memo_table();
  const std::string memo_file = read_file("T.DBT");
  // Compressed: the end behind the last row.
  auto result = print(2, kGrid, "/O=OUT.TXT/PL=10");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(report_lines(),
            memo_grid_pages({"|  5 |ij  |end       |", kRule, "the end"}));
  // Uncompressed: the memos lose their trailing blanks all the same, and
  // empty rows fill the last page, so that the end starts a page.
  result = print(2, kGrid, "/O=OUT.TXT/PL=10/TT=1");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  const std::string empty_row = "|    |    |          |";
  EXPECT_EQ(
      report_lines(),
      memo_grid_pages({"|  5 |ij  |end       |", kRule, empty_row, kRule,
                       empty_row, kRule, empty_row, kRule, "^^", "the end"}));
  EXPECT_EQ(read_file("T.DBT"), memo_file);
}

// The memo file is read while the report is written: an output of its name
// would destroy it, and is refused before anything is written.
TEST_F(MemoTable, OutputNamedAsTheMemoFileIsRefused) {
  write_memo_table();
  const std::string memo_file = read_file("T.DBT");
  const auto result = print(2, kGrid, "/O=t.dbt");
  EXPECT_EQ(result.exit_code, 9) << utf8(result.out);
  EXPECT_NE(result.err.find("the output would overwrite a file this run reads"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(read_file("T.DBT"), memo_file);
}

TEST_F(MemoTable, FoxProMemoGridPrintsTheSameRows) {
  write_memo_table("vfp");
  const auto result = print(2, kGrid, "/O=OUT.TXT/PL=10");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(report_lines(),
            memo_grid_pages({"|  5 |ij  |end       |", kRule, "the end"}));
}

// In printer mode pages run on (/PM=0): the same rows, without the page-end
// lines.
TEST_F(MemoTable, MemoGridReachesThePrinter) {
  write_memo_table();
  const auto result = print(2, kGrid, "/O=PRN/PL=10");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  std::vector<std::string> expected;
  for (const std::string& line :
       memo_grid_pages({"|  5 |ij  |end       |", kRule, "the end"})) {
    if (line != "^^") expected.push_back(line);
  }
  EXPECT_EQ(printed_lines(), expected);
  expect_no_control_bytes(fake_lp_jobs(dir.file("spool")).at(0));
}

// The multi-dimensional report continues a memo from slot to slot as a long
// C value, blanks and all: the 4,000-byte value is never trimmed there.
TEST_F(MemoTable, MultiReportContinuesTheMemoFromSlotToSlot) {
  write_memo_table();
  const auto result = print(
      3, {"[*1  ][*2        ]", "[    ][*2        ]", "[    ][*2-1      ]"},
      "/O=OUT.TXT/B=3/E=4");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(report_lines(), (std::vector<std::string>{
                                "[ef  ][abcdefghij]",
                                "[    ][ klmnopqrs]",
                                "[    ][" + gb("a一二三四") + " ]",
                                "^^",
                                "[gh  ][aaaaaaaaaa]",
                                "[    ][bbbbbbbbbb]",
                                "[    ][abcdefghij]",
                            }));
}

// A Visual FoxPro table with a memo, a picture and a general field.
void write_media_table() {
  write_python_dbf_table("T.DBF", R"({"fields":
    "NAME C(4); NOTE M; PHOTO P; OLE G",
    "records": [["ab", "Beijing, 1995.\r\nMoved to Shanghai."]]})");
}

TEST_F(MemoTable, GridGeneratorAsksTheMemoColumnsWidth) {
  write_media_table();
  // No serial column; NAME at its default width; NOTE 12 bytes wide; the
  // default title; print.
  const auto result = print(2, {}, "/O=OUT.TXT", "NY\nY12\n\nY");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_NE(result.out.find(gb("印<<NOTE>>否? ( N--不要 )Y      M 型 LEN=4000  "
                               "请输入表中宽度: 默认=30 ")),
            std::string::npos)
      << utf8(result.out);
  EXPECT_EQ(result.out.find("PHOTO"), std::string::npos) << utf8(result.out);
  EXPECT_EQ(result.out.find("OLE"), std::string::npos) << utf8(result.out);
  const std::string sample = read_file("S.TXT");
  EXPECT_NE(sample.find(gb("┃*1  │*2          ┃&field")), std::string::npos)
      << utf8(sample);
  const auto lines = report_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), gb("┃ab  │Beijing, 199┃")),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), gb("┃    │5. Moved to ┃")),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), gb("┃    │Shanghai.   ┃")),
            lines.end());
}

TEST_F(MemoTable, CardGeneratorGivesTheMemoFourLines) {
  write_media_table();
  const auto result = print(3, {}, "/O=OUT.TXT", "\nYYY");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(result.out.find("PHOTO"), std::string::npos) << utf8(result.out);
  const std::string sample = utf8(read_file("S.TXT"));
  size_t memo_lines = 0;
  for (size_t at = sample.find("┃NOTE      │*2"); at != std::string::npos;
       at = sample.find("┃NOTE      │*2", at + 1)) {
    ++memo_lines;
  }
  EXPECT_EQ(memo_lines, 4u) << sample;
  const auto lines = report_lines();
  const std::string memo_row =
      gb("┃NOTE      │Beijing, 1995. Moved to Shanghai." +
         std::string(35, ' ') + "┃");
  EXPECT_NE(std::find(lines.begin(), lines.end(), memo_row), lines.end())
      << utf8(read_file("OUT.TXT"));
}

TEST_F(MemoTable, GeneratorsSkipMemoFieldsWithoutTheirMemoFile) {
  write_media_table();
  ASSERT_EQ(std::remove("T.FPT"), 0);
  // The grid: no serial column, NAME at its width, the default title, no
  // report; the card: the default title, NAME, no report.
  for (const auto& [type, answers] :
       {std::pair{2, "NY\n\nN"}, std::pair{3, "\nYN"}}) {
    SCOPED_TRACE(type);
    std::remove("S.TXT");
    const auto result = print(type, {}, "/O=OUT.TXT", answers);
    ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
    EXPECT_NE(result.out.find("<<NAME>>"), std::string::npos);
    EXPECT_EQ(result.out.find("<<NOTE>>"), std::string::npos);
  }
}

// Without its memo file the field prints its block number as it always did;
// standard error says so once.
TEST_F(MemoTable, MissingMemoFileIsSaidOnceAndBlockNumbersPrint) {
  write_memo_table();
  ASSERT_EQ(std::remove("T.DBT"), 0);
  const auto result = print(2, {"|*1  |*2        |&FIELD"}, "/O=OUT.TXT/E=2");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(result.err,
            "tova: warning: T.DBT: no memo file beside the table; memo fields "
            "show their block numbers\n");
  EXPECT_EQ(report_lines(), (std::vector<std::string>{"|ab  |         1|",
                                                      "|cd  |         2|"}));
}

// Damaged references print blank; the run goes on to the end and says at
// its end how many values were damaged and where the first is, each value
// counted once however often the report loads its record.
TEST_F(MemoTable, DamagedMemosPrintBlankAndAreCountedOnce) {
  write_memo_table();
  // Records of 15 bytes: the deletion flag, NAME and NOTE.
  const size_t note = first_value_offset("T.DBF") + 4;
  patch_file("T.DBF", note + 2 * 15, block_ref(900));   // record 3
  patch_file("T.DBF", note + 4 * 15, block_ref(4000));  // record 5
  // Each group loads the record after its base first, so that records 3
  // and 5 are loaded twice.
  const auto result = print(3, {"[*2+1      ][*2        ]"}, "/O=OUT.TXT/E=5");
  ASSERT_EQ(result.exit_code, 0) << utf8(result.out);
  EXPECT_EQ(result.err,
            "tova: warning: T.DBT: the memo file is damaged: 2 memo values "
            "print blank, the first in record 3, field NOTE\n");
  EXPECT_EQ(report_lines(), (std::vector<std::string>{
                                "[" + gb("a一二三四") + " ][short     ]",
                                "^^",
                                "[          ][" + gb("a一二三四") + " ]",
                                "^^",
                                "[aaaaaaaaaa][          ]",
                                "^^",
                                "[          ][aaaaaaaaaa]",
                                "^^",
                                "[          ][          ]",
                            }));
}

}  // namespace
}  // namespace tova::testing
