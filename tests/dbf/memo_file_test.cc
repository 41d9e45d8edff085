// Memo fields: the memo file found beside the table, the three formats and
// their block sizes, the text rules (line ends, control bytes, UTF-8, the
// 4,000-byte cut), damage, and memo files that are missing or unreadable.
// The common formats come from python3-dbf; dBASE IV and the block-size
// variants are written byte by byte from the formats' layout.
#include "dbf/memo_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/memo_damage.h"
#include "dbf/memo_text.h"
#include "dbf/table.h"
#include "dbf/table_file.h"
#include "platform/utf8_text.h"
#include "support/files.h"
#include "support/gb.h"
#include "table_fixtures.h"
#include "text/text_edit.h"

namespace tova::testing {
namespace {

// The shown value of field `index` without its trailing blanks.
std::string shown(Run& run, size_t index) {
  const Field& field = run.catalog.fields.at(index);
  const std::string_view value(field.value.data(), field.width);
  return std::string(value.substr(0, length_without_trailing_blanks(value)));
}

// Every value fills its width, holds no zero byte and keeps its terminator.
void expect_whole_value(const Field& field) {
  ASSERT_EQ(field.value.size(), field.width + 1u);
  EXPECT_EQ(field.value.back(), '\0');
  for (size_t i = 0; i < field.width; ++i) {
    ASSERT_GE(static_cast<unsigned char>(field.value[i]), 0x20) << i;
  }
}

uint64_t damaged_values(const TestRun& t) {
  const MemoFile* memo = t.run.table_file.memo();
  return memo == nullptr ? 0 : memo->damage().values();
}

struct FormatCase {
  const char* name;
  uint8_t version;
  const char* memo_name;  // the memo file written beside T.DBF
  std::string memo;
  std::string ref;
  std::string expected;  // the shown text, trailing blanks dropped
  uint8_t memo_length = 10;
};

TEST(MemoFile, EachFormatShowsItsText) {
  const std::string text = "line one\r\nline two\x8D\nthree";
  const std::string shown_text = "line one line two three";
  const std::vector<FormatCase> cases = {
      {"dBASE IV, header block size 0 (512)", 0x8B, "T.DBT",
       dbase4_memo(0, {{1, text}}), block_ref(1), shown_text},
      {"dBASE IV, blocks of 1024 bytes", 0x8B, "t.dbt",
       dbase4_memo(1024, {{3, text}}), block_ref(3), shown_text},
      {"dBASE IV block without its mark, read to 0x1A", 0x8B, "T.DBT",
       dbase4_memo(1024, {{2, "unmarked"}}, false), block_ref(2), "unmarked"},
      {"dBASE IV file of a table of unknown version", 0x03, "T.DBT",
       dbase4_memo(0, {{1, text}}), block_ref(1), shown_text},
      {"FoxPro, blocks of 1 byte", 0xF5, "T.FPT",
       foxpro_memo(1, {{512, "one"}, {523, text}}), block_ref(523), shown_text},
      {"FoxPro, blocks of 64 bytes", 0xF5, "T.fpt",
       foxpro_memo(64, {{8, "first"}, {9, text}}), block_ref(9), shown_text},
      {"FoxPro file of a table of unknown version", 0x00, "T.FPT",
       foxpro_memo(64, {{8, "found"}}), block_ref(8), "found"},
      {"Visual FoxPro, 4-byte block number", 0x30, "T.FPT",
       foxpro_memo(64, {{8, "binary"}}), std::string("\x08\0\0\0", 4), "binary",
       4},
      {"a picture block shows blank", 0x30, "T.FPT",
       foxpro_memo(64, {{8, "\x89PNG", 0}}), std::string("\x08\0\0\0", 4), "",
       4},
      {"block number 0 is no memo", 0xF5, "T.FPT",
       foxpro_memo(64, {{8, "unused"}}), "0000000000", ""},
      {"a blank block number is no memo", 0x83, "T.DBT",
       dbase4_memo(0, {{1, "unused"}}, false), "", ""},
      {"zero bytes stand for blanks", 0x83, "T.DBT",
       dbase4_memo(0, {{1, "zeros"}}, false),
       std::string("\0\0\0\0\0\0\0\0\0"
                   "1",
                   10),
       "zeros"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("T.DBF", memo_table(c.version, {c.ref}, c.memo_length));
    write_file(c.memo_name, c.memo);
    TestRun t;
    ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
    ASSERT_NE(t.run.table_file.memo(), nullptr);
    EXPECT_TRUE(t.run.table_file.missing_memo().empty());
    const Field& field = t.run.catalog.fields[0];
    EXPECT_TRUE(field.memo);
    EXPECT_EQ(field.width, kMemoWidth);
    load_record(t.run.table_file, t.run.catalog, 1);
    EXPECT_EQ(shown(t.run, 0), c.expected);
    expect_whole_value(field);
    EXPECT_EQ(damaged_values(t), 0u);
  }
}

// A record outside the table, before it or behind it, shows a blank memo
// whatever text the record before left, and a text after it is whole.
TEST(MemoFile, RecordsOutsideTheTableShowBlankMemos) {
  ScratchDir dir;
  const std::string long_text(3000, 'x');
  write_file("T.DBF", memo_table(0x83, {block_ref(1), block_ref(8)}));
  // The long text fills blocks 1 to 6.
  write_file("T.DBT", dbase4_memo(0, {{1, long_text}, {8, "short"}}, false));
  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
  const Field& field = t.run.catalog.fields[0];
  ASSERT_TRUE(field.memo);
  // Each record loaded and the text it shows.
  const std::vector<std::pair<uint32_t, std::string>> loads = {
      {1, long_text}, {0, ""},      {1, long_text}, {3, ""},    {2, "short"},
      {0, ""},        {2, "short"}, {1, long_text}, {4000, ""}, {1, long_text},
  };
  for (const auto& [record, expected] : loads) {
    SCOPED_TRACE(record);
    load_record(t.run.table_file, t.run.catalog, record);
    EXPECT_EQ(shown(t.run, 0), expected);
    EXPECT_EQ(field.memo_length, expected.size());
    EXPECT_EQ(std::string_view(field.value.data(), field.width)
                  .substr(expected.size())
                  .find_first_not_of(' '),
              std::string_view::npos);
    expect_whole_value(field);
  }
}

struct DamageCase {
  const char* name;
  uint8_t version;
  const char* memo_name;
  std::string memo;
  std::string ref;
};

TEST(MemoFile, DamageShowsBlankAndIsCounted) {
  std::string length_past_end = foxpro_memo(64, {{8, "cut"}});
  length_past_end[8 * 64 + 7] = '\x40';  // 64 bytes promised, 3 there
  std::string dbase_length_past_end = dbase4_memo(0, {{1, "cut"}});
  dbase_length_past_end[512 + 4] = '\x40';
  std::string dbase_length_too_short = dbase4_memo(0, {{1, "short"}});
  dbase_length_too_short[512 + 4] = '\x07';
  std::string no_block_size = foxpro_memo(64, {{8, "text"}});
  no_block_size[7] = '\0';
  const std::vector<DamageCase> cases = {
      {"FoxPro block past the end", 0xF5, "T.FPT",
       foxpro_memo(64, {{8, "text"}}), block_ref(40)},
      {"FoxPro block inside the header", 0xF5, "T.FPT",
       foxpro_memo(64, {{8, "text"}}), block_ref(7)},
      {"FoxPro length past the end", 0xF5, "T.FPT", length_past_end,
       block_ref(8)},
      {"FoxPro block size 0", 0xF5, "T.FPT", no_block_size, block_ref(8)},
      {"FoxPro file cut inside its header", 0xF5, "T.FPT",
       std::string("\0\0\0\x09", 4), block_ref(8)},
      {"dBASE III block past the end", 0x83, "T.DBT",
       dbase4_memo(0, {{1, "text"}}, false), block_ref(2)},
      {"dBASE IV length past the end", 0x8B, "T.DBT", dbase_length_past_end,
       block_ref(1)},
      {"dBASE IV length below 8", 0x8B, "T.DBT", dbase_length_too_short,
       block_ref(1)},
      {"a block number past 32 bits", 0x83, "T.DBT",
       dbase4_memo(0, {{1, "text"}}, false), "9999999999"},
      {"a block number with a letter", 0x83, "T.DBT",
       dbase4_memo(0, {{1, "text"}}, false), "      1x  "},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // Record 1 is sound and record 2 damaged, loaded twice.
    write_file("T.DBF", memo_table(c.version, {"", c.ref}));
    write_file(c.memo_name, c.memo);
    TestRun t;
    ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
    ASSERT_NE(t.run.table_file.memo(), nullptr);
    for (const uint32_t record : {1u, 2u, 1u, 2u}) {
      load_record(t.run.table_file, t.run.catalog, record);
      EXPECT_EQ(shown(t.run, 0), "");
      expect_whole_value(t.run.catalog.fields[0]);
    }
    const MemoDamage& damage = t.run.table_file.memo()->damage();
    EXPECT_EQ(damage.values(), 1u);
    EXPECT_EQ(damage.first_record(), 2u);
    EXPECT_EQ(damage.first_field(), 0u);
  }
}

TEST(MemoFile, DamageCountsEachValueOnceAndNamesTheFirst) {
  MemoDamage damage;
  for (uint32_t record : {9u, 5u, 9u, 7u, 5u}) damage.count(record, 1);
  damage.count(5, 0);
  EXPECT_EQ(damage.values(), 4u);
  EXPECT_EQ(damage.first_record(), 5u);
  EXPECT_EQ(damage.first_field(), 0u);
}

// Tables and memo files written by python3-dbf: dBASE III (.dbt) and Visual
// FoxPro (.fpt).
TEST(MemoFile, PythonDbfMemosShowTheirText) {
  // 1 + 2 x 2100 bytes: the cut at 4,000 falls inside a character, which
  // goes whole.
  std::string long_memo = "a";
  for (int i = 0; i < 2100; ++i) long_memo += "中";
  const std::string long_shown = gb(long_memo).substr(0, 3999);
  for (const char* type : {"db3", "vfp"}) {
    SCOPED_TRACE(type);
    ScratchDir dir;
    write_python_dbf_table("T.DBF",
                           std::string(R"({"dbf_type": ")") + type +
                               R"(", "fields": "NAME C(4); NOTE M", "records": [
          ["ab", "北京市\r\n朝阳区\n三里屯\r四号\u0007end"],
          ["cd", ""],
          ["ef", null],
          ["gh", ")" + long_memo +
                               R"("]]})");
    TestRun t;
    ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
    ASSERT_NE(t.run.table_file.memo(), nullptr);
    const std::vector<std::string> expected = {
        gb("北京市 朝阳区 三里屯 四号 end"), "", "", long_shown};
    for (uint32_t r = 1; r <= expected.size(); ++r) {
      SCOPED_TRACE(r);
      load_record(t.run.table_file, t.run.catalog, r);
      EXPECT_EQ(shown(t.run, 1), expected[r - 1u]);
      expect_whole_value(t.run.catalog.fields[1]);
    }
    EXPECT_EQ(damaged_values(t), 0u);
  }
}

// A UTF-8 table's memo is converted like its C values; 0x8D there is part
// of a character ("不" is E4 B8 8D), not a soft line end.
TEST(MemoFile, Utf8MemosAreConvertedToGb2312) {
  // 4,001 characters of 4 bytes each, which GB2312 lacks: 4,000 '?'.
  std::string emoji;
  for (int i = 0; i < 4001; ++i) emoji += "😀";
  for (const char* type : {"db3", "vfp"}) {
    SCOPED_TRACE(type);
    ScratchDir dir;
    write_python_dbf_table("T.DBF", std::string(R"({"dbf_type": ")") + type +
                                        R"(", "codepage": "utf8",
          "fields": "NOTE M", "records": [["不\n是 €x"], [")" +
                                        emoji + R"("]]})");
    write_file("T.CPG", "UTF-8\n");
    TestRun t;
    ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
    ASSERT_NE(t.run.table_file.utf8(), nullptr);
    load_record(t.run.table_file, t.run.catalog, 1);
    EXPECT_EQ(shown(t.run, 0), gb("不 是 ?x"));
    load_record(t.run.table_file, t.run.catalog, 2);
    EXPECT_EQ(shown(t.run, 0), std::string(kMemoWidth, '?'));
  }
}

struct MemoTextCase {
  const char* name;
  std::string stored;
  std::string expected;
};

// Shows each case's memo through `utf8` (nullptr for a GB2312 table) and
// checks its text, the blanks behind it and the value's end.
void expect_memo_texts(const std::vector<MemoTextCase>& cases,
                       Utf8ToGb2312* utf8) {
  std::string scratch;
  // One value for all the cases, as a field's buffer serves record after
  // record: each text blanks what the one before left.
  std::string value(kMemoWidth, ' ');
  value += '#';
  size_t length = 0;
  for (const MemoTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    length = show_memo_text(c.stored, utf8,
                            std::span<char>(value.data(), kMemoWidth), length,
                            scratch);
    EXPECT_EQ(value.back(), '#');
    const std::string_view text(value.data(), kMemoWidth);
    EXPECT_EQ(text.substr(0, length_without_trailing_blanks(text)), c.expected);
    EXPECT_EQ(text.substr(length).find_first_not_of(' '),
              std::string_view::npos);
  }
}

TEST(MemoText, LineEndsMergeAndTheCutKeepsWholeCharacters) {
  const std::string two_thousand_crlf = [] {
    std::string s;
    for (int i = 0; i < 4001; ++i) s += "\r\n";
    return s + "x";
  }();
  const std::vector<MemoTextCase> cases = {
      {"CR LF, lone CR and LF, soft line end", "a\r\nb\rc\nd\x8D\ne",
       "a b c d e"},
      {"two line ends are two blanks", "a\r\n\r\nb", "a  b"},
      {"0x8D alone stays",
       "a\x8D"
       "b",
       "a\x8D"
       "b"},
      {"control bytes",
       std::string("a\0b\x1A"
                   "c\x1B",
                   6),
       "a b c"},
      {"4,001 line ends fill the width with blanks", two_thousand_crlf, ""},
      {"a cut between characters", std::string(4000, 'x') + "\xD6\xD0",
       std::string(4000, 'x')},
      {"a cut inside a character", "x" + std::string(4000, '\xD6'),
       "x" + std::string(3998, '\xD6')},
  };
  expect_memo_texts(cases, nullptr);
}

// A UTF-8 memo's line ends and control bytes become blanks as in any other
// table, where they stand between characters or break one; 0x8D 0x0A there
// is a character's last byte and a line end, and a character cut by the
// 4,000 bytes goes whole.
TEST(MemoText, Utf8TextsMergeTheirLineEndsAsTheyConvert) {
  const std::string wide = std::string(3999, 'x') + "一";
  const std::vector<MemoTextCase> cases = {
      {"a long text first", std::string(4000, 'y') + "z",
       std::string(4000, 'y')},
      {"CR LF, lone CR and LF", "北\r\n京\r市\n区", gb("北 京 市 区")},
      {"a character ending in 0x8D before LF", "不\n是", gb("不 是")},
      {"0x8D 0x0A alone", "a\x8D\nb", "a? b"},
      {"a line end inside a character", "\xE5\x8C\r\nb", "?? b"},
      {"a control byte inside a character", "\xE5\x1B\x97", "? ?"},
      {"a cut inside a character", wide, std::string(3999, 'x')},
  };
  Utf8ToGb2312 utf8;
  ASSERT_TRUE(utf8.valid());
  expect_memo_texts(cases, &utf8);
}

TEST(MemoFile, BlockNumbersAreReadAsStored) {
  struct Case {
    std::string stored;
    bool valid;
    uint32_t block;
  };
  const std::vector<Case> cases = {
      {"        17", true, 17},
      {"0000000012", true, 12},
      {"          ", true, 0},
      {"17        ", true, 17},
      {std::string(10, '\0'), true, 0},
      {"4294967295", true, 4294967295u},
      {"4294967296", false, 0},
      {"   1 2    ", false, 0},
      {"        -1", false, 0},
      {std::string("\x01\x02\0\0", 4), true, 0x0201},
      {std::string("\xFF\xFF\xFF\xFF", 4), true, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const BlockNumber number = memo_block_number(c.stored);
    EXPECT_EQ(number.valid, c.valid);
    EXPECT_EQ(number.block, c.block);
  }
}

// Without its memo file a memo field shows its block number in its stored
// width, as it always did, and the table says which file is missing.
TEST(MemoFile, MissingOrUnreadableMemoFileLeavesBlockNumbers) {
  // What stands under the memo file's name.
  enum class Named { kNothing, kDirectory, kFifo };
  struct Case {
    const char* name;
    uint8_t version;
    Named named;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"dBASE III without .DBT", 0x83, Named::kNothing,
       "T.DBT: no memo file beside the table"},
      {"FoxPro without .FPT", 0xF5, Named::kNothing,
       "T.FPT: no memo file beside the table"},
      {"unknown version without either", 0x03, Named::kNothing,
       "T.FPT or T.DBT: no memo file beside the table"},
      {"a directory as the memo file", 0x83, Named::kDirectory,
       "T.DBT: the memo file cannot be read: Is a directory"},
      {"a FIFO as the memo file", 0x83, Named::kFifo,
       "T.DBT: the memo file cannot be read: Invalid argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_file("T.DBF", memo_table(c.version, {block_ref(12)}));
    if (c.named == Named::kDirectory) {
      ASSERT_EQ(mkdir("T.DBT", 0755), 0);
    }
    if (c.named == Named::kFifo) {
      ASSERT_EQ(mkfifo("T.DBT", 0644), 0);
    }
    TestRun t;
    ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
    EXPECT_EQ(t.run.table_file.memo(), nullptr);
    const Field& field = t.run.catalog.fields[0];
    EXPECT_FALSE(field.memo);
    EXPECT_EQ(field.width, 10);
    load_record(t.run.table_file, t.run.catalog, 1);
    EXPECT_EQ(std::string(field.value.data(), field.width), "        12");
    const std::string& missing = t.run.table_file.missing_memo();
    EXPECT_NE(missing.find(c.problem), std::string::npos) << missing;
    EXPECT_NE(missing.find("memo fields show their block numbers"),
              std::string::npos)
        << missing;
  }
}

TEST(MemoFile, TableWithoutMemoFieldsLooksForNoMemoFile) {
  ScratchDir dir;
  write_dbf("T.DBF", {{"NAME", 'C', 4}}, {{"ab"}});
  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
  EXPECT_EQ(t.run.table_file.memo(), nullptr);
  EXPECT_TRUE(t.run.table_file.missing_memo().empty());
}

// FoxPro's general and picture fields hold block numbers of no text: blank
// in their stored width, memo file or not.
TEST(MemoFile, GeneralAndPictureFieldsShowBlank) {
  ScratchDir dir;
  const std::string descriptors = descriptor_bytes("PHOTO", 'P', 4) +
                                  descriptor_bytes("OLE", 'G', 10) +
                                  descriptor_bytes("NAME", 'C', 3);
  std::string table = raw_table(
      descriptors, 18, 1, std::string(" \x08\0\0\0", 5) + block_ref(9) + "abc");
  table[0] = '\x30';
  write_file("T.DBF", table);
  TestRun t;
  ASSERT_EQ(open_table(t, "T"), -1) << t.console.text;
  load_record(t.run.table_file, t.run.catalog, 1);
  const auto& fields = t.run.catalog.fields;
  EXPECT_EQ(std::string(fields[0].value.data(), fields[0].width), "    ");
  EXPECT_EQ(std::string(fields[1].value.data(), fields[1].width),
            std::string(10, ' '));
  EXPECT_EQ(std::string(fields[2].value.data(), fields[2].width), "abc");
}

}  // namespace
}  // namespace tova::testing
