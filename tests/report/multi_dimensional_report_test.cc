// Whole multi-dimensional reports, printed by the built program and compared
// byte for byte with output worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::FieldDefinition;
using testing::gb;
using testing::Row;

// Result of one run of the program. An empty `output` stands both for an OUT.TXT without bytes and
// for one that was not written, so tests look at `exit_code` as well.
struct Report {
  int exit_code = -1;
  std::string console;
  std::string output;  // OUT.TXT as written
};

// Runs the program on table T.DBF and sample table R.SMP (both given in
// UTF-8, the sample one line each) with a multi-dimensional report into
// OUT.TXT, dated 5 July 1995, without margin; `options` adds to the option
// line.
Report print_report(const std::vector<FieldDefinition>& fields,
                    const std::vector<Row>& records,
                    const std::vector<std::string>& sample,
                    const std::string& options = "/PM=0") {
  testing::ScratchDir dir;
  testing::write_plain_printer_codes(dir.file("ZOLK40.DAT"));
  // Values are converted on a copy, before the table is written, because field lengths count
  // bytes: a Chinese character takes two bytes in GB and three in UTF-8.
  std::vector<Row> gb_records = records;
  for (auto& record : gb_records) {
    for (auto& text : record) text = gb(text);
  }
  testing::write_dbf(dir.file("T.DBF"), fields, gb_records);
  // `options` is joined directly to "/D=5", so it has to begin with a slash. A caller that passes
  // its own options replaces the default and must give /PM again if it relies on it.
  testing::write_file(dir.file("R.PAR"),
                      "T.DBF\r\n/S=R.SMP/O=OUT.TXT/TP=3/LM=0/Y=1995/M=7/D=5" +
                          options + "\r\n");
  std::string text;
  // With an empty `sample` the loop adds nothing, and R.SMP consists of the end-of-file byte
  // alone.
  for (const auto& line : sample) text += gb(line) + "\r\n";
  testing::write_file(dir.file("R.SMP"), text + "\x1A");
  const auto result = testing::run_tova_binary({"R.PAR"}, "", dir.path());
  Report report{result.exit_code, result.out, {}};
  // A run that is refused may leave no OUT.TXT; `output` then keeps its empty string and the test
  // can still compare it.
  if (testing::file_exists(dir.file("OUT.TXT"))) {
    report.output = testing::read_file(dir.file("OUT.TXT"));
  }
  return report;
}

// The expected output: the groups' lines (UTF-8), each group after the
// first behind the page end `page_end`, and the end-of-file byte.
std::string groups(const std::vector<std::vector<std::string>>& pages,
                   const std::string& page_end = "^^\r\n") {
  // The page end goes between groups and not behind the last one, so three groups give two page
  // ends. The text is converted to GB line by line, while `page_end` is added as it stands.
  std::string out;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) out += page_end;
    for (const auto& line : pages[i]) out += gb(line) + "\r\n";
  }
  return out + "\x1A";
}

// Covers the form each kind of value takes in its slot. The date 19600101 prints as 60.01.01,
// eight bytes in a slot of ten; the age " 35" keeps its leading blank, and an age of 0 leaves the
// slot blank. "&HEAD" comes out as ordinary text, and the page label goes up with each record.
TEST(MultiDimensionalReport, PrintsARecordCardPerRecord) {
  const Report r =
      print_report({{"NAME", 'C', 20}, {"AGE", 'N', 3}, {"BORN", 'D', 8}},
                   {{"张三", " 35", "19600101"}, {"李四", "  0", "19911231"}},
                   {
                       "        职工卡片 &HEAD",
                       " 记录号 = *0",
                       "┏━━━━┯━━━━━━━━━━┓",
                       "┃姓名    │*1                  ┃",
                       "┠────┼──────────┨",
                       "┃出生    │*3        年龄 *2   ┃",
                       "┗━━━━┷━━━━━━━━━━┛",
                       "   *#              *^",
                   });
  EXPECT_EQ(r.exit_code, 0) << r.console;
  EXPECT_EQ(r.output, groups({
                          {
                              "        职工卡片 &HEAD",
                              " 记录号 = 1",
                              "┏━━━━┯━━━━━━━━━━┓",
                              "┃姓名    │张三                ┃",
                              "┠────┼──────────┨",
                              "┃出生    │60.01.01  年龄  35  ┃",
                              "┗━━━━┷━━━━━━━━━━┛",
                              "   1995年 7月 5日  第 1 页",
                          },
                          {
                              "        职工卡片 &HEAD",
                              " 记录号 = 2",
                              "┏━━━━┯━━━━━━━━━━┓",
                              "┃姓名    │李四                ┃",
                              "┠────┼──────────┨",
                              "┃出生    │91.12.31  年龄      ┃",
                              "┗━━━━┷━━━━━━━━━━┛",
                              "   1995年 7月 5日  第 2 页",
                          },
                      }));
}

// With a step of 3 the groups start at records 1, 4 and 7, and "+1" and "+2" reach the two records
// behind the start. The last group therefore asks for records 8 and 9, which the table lacks:
// their numbers are still printed, but their fields stay blank. The second "*2" line carries on
// the address instead of repeating it. The first address puts nine bytes and a blank into its
// ten-byte slot, since a tenth byte would split a character.
TEST(MultiDimensionalReport, PrintsThreeLabelsSideBySide) {
  const Report r = print_report({{"NAME", 'C', 10}, {"ADDR", 'C', 16}},
                                {{"Alice", "a北京市海淀区"},
                                 {"Bob", "12 Long Street W"},
                                 {"Carol", "东城"},
                                 {"Dave", "Rd 4"},
                                 {"Erin", "Rd 5"},
                                 {"Frank", "Rd 6"},
                                 {"Grace", "Rd 7"}},
                                {
                                    "+----------+----------+----------+",
                                    "|*0        |*0+1      |*0+2      |",
                                    "|*1        |*1+1      |*1+2      |",
                                    "|*2        |*2+1      |*2+2      |",
                                    "|*2        |*2+1      |*2+2      |",
                                    "+----------+----------+----------+",
                                },
                                "/ST=3/PM=0");
  const std::string rule = "+----------+----------+----------+";
  EXPECT_EQ(r.exit_code, 0) << r.console;
  EXPECT_EQ(r.output, groups({
                          {
                              rule,
                              "|1         |2         |3         |",
                              "|Alice     |Bob       |Carol     |",
                              "|a北京市海 |12 Long St|东城      |",
                              "|淀区      |reet W    |          |",
                              rule,
                          },
                          {
                              rule,
                              "|4         |5         |6         |",
                              "|Dave      |Erin      |Frank     |",
                              "|Rd 4      |Rd 5      |Rd 6      |",
                              "|          |          |          |",
                              rule,
                          },
                          {
                              rule,
                              "|7         |8         |9         |",
                              "|Grace     |          |          |",
                              "|Rd 7      |          |          |",
                              "|          |          |          |",
                              rule,
                          },
                      }));
}

// Slots of the same field share one reading position. The name fills 12 bytes and then leaves 8
// for the second slot. The note is used up as 67 + 68 + 15 = 150 bytes, so the fourth "*2" starts
// again at the first byte.
TEST(MultiDimensionalReport, ContinuesAValueOverSeveralSlots) {
  // 74 double-byte characters behind an "A" and before a "Z": 150 bytes.
  const std::string poem =
      "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少床前明月光疑是地上霜举头望明月"
      "低头思故乡白日依山尽黄河入海流欲穷千里目更上一层楼千山鸟飞绝万径人踪灭"
      "孤舟蓑笠";
  // `chars` below finds characters by multiplying by two, which holds only while each one takes
  // exactly two bytes in GB.
  ASSERT_EQ(gb(poem).size(), 148u);
  // Takes `count` characters from character `from` on, not counting the leading "A". The piece
  // goes back to UTF-8 because groups() converts its lines to GB itself; GB bytes passed on
  // directly would be converted twice.
  auto chars = [&](size_t from, size_t count) {
    return testing::utf8(gb(poem).substr(2 * from, 2 * count));
  };
  const Report r = print_report({{"NAME", 'C', 20}, {"NOTE", 'C', 150}},
                                {{"Wolfgang Amadeus Moz", "A" + poem + "Z"}},
                                {
                                    "姓名: |*1          |",
                                    "      |*1          |",
                                    "备注: *2",
                                    "      *2",
                                    "      *2   ",
                                    "再次: *2",
                                });
  EXPECT_EQ(r.exit_code, 0) << r.console;
  // The first 68-byte slot would end on the first half of a character.
  EXPECT_EQ(r.output, groups({{
                          "姓名: |Wolfgang Ama|",
                          "      |deus Moz    |",
                          "备注: A" + chars(0, 33),
                          "      " + chars(33, 34),
                          "      " + chars(67, 7) + "Z",
                          "再次: A" + chars(0, 33),
                      }}));
}

// Five records in steps of 2 give groups starting at 1, 3 and 5. The last one pairs record 5 with
// a record 6 that does not exist, so the number 6 appears beside a blank name. /PM=2 puts two
// lines of one blank each between the groups in place of the "^^" line.
TEST(MultiDimensionalReport, StepTwoShowsEachRecordBesideTheNext) {
  const Report r = print_report(
      {{"NAME", 'C', 6}}, {{"one"}, {"two"}, {"three"}, {"four"}, {"five"}},
      {"[*0 ][*1    ][*0+1][*1+1  ]"}, "/ST=2/PM=2");
  EXPECT_EQ(r.exit_code, 0) << r.console;
  EXPECT_EQ(r.output, groups(
                          {
                              {"[1  ][one   ][2   ][two   ]"},
                              {"[3  ][three ][4   ][four  ]"},
                              {"[5  ][five  ][6   ][      ]"},
                          },
                          " \r\n \r\n"));
}

// Each case lists the record numbers at which groups start. Without /E the range ends with the
// table's fifth record. In "/B=3/E=4/ST=5" the next start would be 8, past the end, so one group
// remains. From 65534 a step of 4 would lead to 65538, which is 2 in 16 bits; the report has to
// stop there or it would begin again near the table's start.
TEST(MultiDimensionalReport, PrintsTheGroupsOfTheRecordRange) {
  const struct {
    std::string options;
    std::vector<std::string> records;
  } cases[] = {
      {"/B=2/E=4", {"2", "3", "4"}},
      {"/B=2", {"2", "3", "4", "5"}},
      // The first group is printed even behind the last record.
      {"/B=5/E=3", {"5"}},
      {"/B=3/E=4/ST=5", {"3"}},
      // The last record numbers end the report rather than wrap round.
      {"/B=65534/E=-1", {"65534", "65535"}},
      {"/B=65530/E=-1/ST=4", {"65530", "65534"}},
  };
  for (const auto& c : cases) {
    const Report r =
        print_report({{"NAME", 'C', 4}}, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}},
                     {"<*0    >"}, c.options + "/PM=0");
    std::vector<std::vector<std::string>> expected;
    for (const auto& n : c.records) {
      // The slot "*0    " is six bytes wide and the number stands at its left, so "65534" is
      // followed by one blank. A number longer than six digits would make the unsigned subtraction
      // wrap.
      expected.push_back({"<" + n + std::string(6 - n.size(), ' ') + ">"});
    }
    EXPECT_EQ(r.exit_code, 0) << c.options;
    EXPECT_EQ(r.output, groups(expected)) << c.options;
  }
}

// The three records still form three groups when there is nothing to print for them, which leaves
// the two page ends between them and the end-of-file byte.
TEST(MultiDimensionalReport, EmptyTemplateStillBreaksPagesBetweenGroups) {
  const Report r =
      print_report({{"NAME", 'C', 4}}, {{"a"}, {"b"}, {"c"}}, {}, "/PM=1");
  EXPECT_EQ(r.exit_code, 0) << r.console;
  EXPECT_EQ(r.output, "^^\r\n^^\r\n\x1A");
}

TEST(MultiDimensionalReport, RefusesAStepOfZeroBeforePrinting) {
  const Report r = print_report({{"NAME", 'C', 4}}, {{"a"}, {"b"}}, {"<*1  >"},
                                "/ST=0/PM=0");
  EXPECT_EQ(r.exit_code, 21);
  const std::string message = gb("记录跳转步长 /ST 不能为 0\n");
  // This has to be an ASSERT: with a console text shorter than the message the subtraction below
  // would wrap, and substr would throw instead of the test failing with a plain message.
  ASSERT_GE(r.console.size(), message.size());
  // Only the tail is compared, so whatever the program writes to the console before the message
  // does not matter.
  EXPECT_EQ(r.console.substr(r.console.size() - message.size()), message);
  EXPECT_EQ(r.output, "");
}

}  // namespace
}  // namespace tova
