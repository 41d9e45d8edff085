// Single lines of a multi-dimensional report filled from a table written
// with shapelib: slots, continuations, record numbers, records outside the
// table, and the edges of the work line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "report/multi_dimensional.h"
#include "report/multi_line.h"
#include "run/run.h"
#include "support/gb.h"
#include "support/report_fixture.h"

namespace tova {
namespace {

using testing::FieldDefinition;
using testing::gb;
using testing::Row;

// A run with an open table, whose template lines are filled one at a time
// the way the report fills them within one group.
class Filler {
 public:
  Filler(const std::vector<FieldDefinition>& fields,
         const std::vector<Row>& rows) {
    fixture_.table(fields, rows);
  }

  Run& run() { return fixture_.run(); }
  MultiReportState& state() { return state_; }

  // The filled line, checked to end inside the work line, where the length
  // that the filling gives says.
  std::string fill(const std::string& line) {
    ReportRecords records = report_records_of(run());
    const size_t length =
        fill_multi_line(records, run().settings, state_, line);
    const auto& work = run().work_line;
    EXPECT_EQ(work[kWorkLineSize - 1], '\0');
    EXPECT_EQ(length, strnlen(work.data(), work.size()));
    return std::string(work.data());
  }

  std::vector<std::string> fill(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(fill(line));
    return out;
  }

 private:
  testing::ReportFixture fixture_;
  MultiReportState state_;
};

using Lines = std::vector<std::string>;

TEST(MultiLine, LongValueGoesOnInTheNextSlotOfItsPlaceholder) {
  Filler f({{"NAME", 'C', 20}}, {{"ABCDEFGHIJKLMNOPQRST"}});
  f.state().base_record = 1;
  // A slot of 12 bytes, then one of 11 that gets the last 8 and blanks, then
  // one that starts the value again.
  EXPECT_EQ(f.fill(Lines{"|*1          |", "[*1         ]", "[*1         ]"}),
            (Lines{"|ABCDEFGHIJKL|", "[MNOPQRST   ]", "[ABCDEFGHIJK]"}));
  // A new group starts every value from its first byte.
  f.state().continuations.clear();
  EXPECT_EQ(f.fill("[*1  ]"), "[ABCD]");
}

TEST(MultiLine, SlotsAtTheEndOfALineAre68BytesWide) {
  const std::string x67(67, 'x');
  std::string chinese;
  for (int i = 0; i < 41; ++i) chinese += gb("中");
  // Bytes 68 to 149 are 41 double-byte characters: the first slot would end
  // on the first half of one and stops one byte short.
  Filler f({{"NOTE", 'C', 150}}, {{x67 + chinese + "y"}});
  f.state().base_record = 1;
  const std::string half(chinese, 0, 68);
  const std::string last = chinese.substr(68) + "y";
  EXPECT_EQ(f.fill(Lines{"A:*1", "B:*1   ", "C:*1", "D:*1"}),
            (Lines{"A:" + x67 + " ", "B:" + half,
                   "C:" + last + std::string(68 - last.size(), ' '),
                   "D:" + x67 + " "}));
}

TEST(MultiLine, EachRecordOffsetKeepsItsOwnContinuation) {
  Filler f({{"NAME", 'C', 20}},
           {{"ABCDEFGHIJKLMNOPQRST"}, {"abcdefghijklmnopqrst"}});
  f.state().base_record = 1;
  // "*1-0" is the base record's field 1 again, and shares its continuation.
  const std::string line = "|*1    |*1+1    |*1-0 |";
  EXPECT_EQ(f.fill(Lines{line, line}),
            (Lines{"|ABCDEF|abcdefgh|GHIJK|", "|LMNOPQ|ijklmnop|RST  |"}));
}

TEST(MultiLine, CutsValuesBeforeADoubleByteCharacter) {
  Filler f({{"NAME", 'C', 10}}, {{"a" + gb("中文") + "b"}});
  f.state().base_record = 1;
  EXPECT_EQ(f.fill(Lines{"|*1  |", "|*1  |", "|*1  |"}),
            (Lines{"|a" + gb("中") + " |", "|" + gb("文") + "b |", "|    |"}));
}

TEST(MultiLine, RecordNumbersAreCutToTheirSlot) {
  Filler f({{"NAME", 'C', 4}}, {{"one"}, {"two"}});
  const struct {
    uint32_t base;
    std::string line;
    std::string filled;
  } cases[] = {
      {123, "*0|", "12|"},
      {123, "[*0   ]", "[123  ]"},
      {40000, "[*0   ]", "[40000]"},
      {1, "[*0+1 ][*0-0 ]", "[2    ][1    ]"},
      // Past the table the number still shows; before record 1 there is
      // none, also where the count would wrap round to a table record.
      {2, "[*0+5 ]", "[7    ]"},
      {1, "[*0-1 ]|", "[     ]|"},
      {3, "[*0-65535 ]|", "[         ]|"},
      {65535, "[*0+1 ]|", "[65536]|"},
      {4294967295u, "[*0        ]|", "[4294967295]|"},
      {4294967295u, "[*0+1 ]|", "[     ]|"},
      {0, "[*0   ]", "[0    ]"},
  };
  for (const auto& c : cases) {
    f.state().base_record = c.base;
    EXPECT_EQ(f.fill(c.line), c.filled) << c.base << " " << c.line;
  }
}

TEST(MultiLine, RecordsOutsideTheTableGiveBlankValues) {
  Filler f({{"NAME", 'C', 4}}, {{"one"}, {"two"}});
  // Record 0 as the very first target: the buffers hold no record yet.
  f.state().base_record = 0;
  EXPECT_EQ(f.fill("[*1  ]x"), "[    ]x");
  f.state().base_record = 2;
  EXPECT_EQ(f.fill("[*1  ][*1+1 ][*1-2 ][*1-3 ][*1+65534 ]|"),
            "[two ][     ][     ][     ][         ]|");
  // A field number beyond the table's fields is a blank slot.
  EXPECT_EQ(f.fill("[*2  ]x"), "[    ]x");
}

TEST(MultiLine, ValuesAreCopiedAndTheLoadedRecordKept) {
  Filler f({{"NAME", 'C', 6}}, {{"first"}, {"second"}});
  f.state().base_record = 1;
  EXPECT_EQ(f.fill("*1 |*1 |"), "fir|st |");
  EXPECT_EQ(std::string(f.run().catalog.fields[0].text()), "first ");
  // The record loaded last is not read again for the next target.
  f.run().catalog.fields[0].text()[0] = 'F';
  f.state().continuations.clear();
  EXPECT_EQ(f.fill("*1 |*1+1 |*1 |"), "Fir|secon|st |");
}

TEST(MultiLine, FillsEveryDateAndPageLabel) {
  Filler f({{"NAME", 'C', 4}}, {{"one"}});
  f.state().base_record = 1;
  f.run().settings.page_number = 12;
  const std::string date = gb("1991年07月19日");
  const struct {
    std::string line;
    std::string filled;
  } cases[] = {
      {"<*#            >", "<" + date + ">"},
      {"<*#", "<" + date},
      {"<*#  >", "<" + date},
      {"[*^      ][*^      ]",
       "[" + gb("第 12 页") + "][" + gb("第 12 页") + "]"},
      {"*^", gb("第 12 页")},
      {"*#            *1  |", date + "one |"},
      // What a replacement covers is not looked at again.
      {"*^ *# *1  ", gb("第 12 页") + "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(f.fill(c.line), c.filled) << c.line;
}

TEST(MultiLine, LeavesTextAndTagsAlone) {
  Filler f({{"NAME", 'C', 4}}, {{"one"}});
  f.state().base_record = 1;
  for (const std::string line :
       {"a * b *z *129   c", "&HEAD *-1 *+1 **", "*", "x*", "&FIELD"}) {
    EXPECT_EQ(f.fill(line), line);
  }
  EXPECT_EQ(f.fill("**1  *"), "*one *");
}

TEST(MultiLine, StaysInsideTheWorkLine) {
  Filler f({{"NOTE", 'C', 150}}, {{std::string(150, 'v')}});
  f.state().base_record = 1;
  const std::string x1497(1497, 'x');
  // A 68-byte slot or a date that would run past the work line ends with it.
  EXPECT_EQ(f.fill(x1497 + "*1"), x1497 + "vvvv");
  EXPECT_EQ(f.fill(x1497 + "*#"), x1497 + gb("1991"));
  EXPECT_EQ(f.fill(std::string(1495, 'x') + "*1+1"),
            std::string(1495, 'x') + std::string(6, ' '));
  // Longer lines than a file line can be are cut to one.
  EXPECT_EQ(f.fill(std::string(3000, 'y')), std::string(1499, 'y'));
  // Thousands of placeholders: each 2-byte slot goes on with the value.
  std::string dense;
  while (dense.size() < 1498) dense += "*1";
  const std::string filled = f.fill(dense);
  EXPECT_EQ(filled.size(), 1501u);
  EXPECT_EQ(filled.find_first_not_of("v "), std::string::npos);
}

// A line starts from a work line cleared as far as the lines before it
// wrote, so that a date or a slot running past a shorter line's end meets
// zero bytes, not the tail of a longer line.
TEST(MultiLine, NoLineKeepsBytesOfTheLineBeforeIt) {
  Filler f({{"NOTE", 'C', 150}}, {{std::string(150, 'v')}});
  f.state().base_record = 1;
  EXPECT_EQ(f.fill(Lines{"ab *1", "ab", "*1", "*^", "x*#"}),
            (Lines{"ab " + std::string(68, 'v'), "ab", std::string(68, 'v'),
                   gb("第 1 页"), "x" + gb("1991年07月19日")}));
}

TEST(MultiLine, KeepsMoreThan128PendingContinuations) {
  std::vector<Row> records;
  for (int r = 1; r <= 140; ++r) {
    char value[16];
    std::snprintf(value, sizeof value, "%04d|%04d|xy", r, r);
    records.push_back({value});
  }
  Filler f({{"CODE", 'C', 12}}, records);
  f.state().base_record = 1;
  std::string line;
  std::string first;
  std::string second;
  for (int k = 0; k < 140; ++k) {
    std::string ph = "*1+" + std::to_string(k);
    line += ph + std::string(8 - ph.size(), ' ');
    first += records[static_cast<size_t>(k)][0].substr(0, 8);
    second += records[static_cast<size_t>(k)][0].substr(8) + "    ";
  }
  line += "|";
  EXPECT_EQ(f.fill(line), first + "|");
  EXPECT_EQ(f.fill(line), second + "|");
  EXPECT_EQ(f.fill(line), first + "|");
}

// A generated template takes the table's field names as they are, so that a
// name holding a LF puts one into a template line: printed, it becomes CR LF
// whether the line has placeholders or not.
TEST(MultiLine, LineEndsInsideTemplateLinesBecomeCrLf) {
  testing::ReportFixture f;
  f.table({{"A", 'C', 2}, {"B", 'C', 2}}, {{"ab", "cd"}});
  f.sample({"*1\n*2 x", "p\nq"});
  EXPECT_EQ(f.print(print_multi_dimensional_report),
            "ab\r\ncd x\r\np\r\nq\r\n");
}

}  // namespace
}  // namespace tova
