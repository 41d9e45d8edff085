// The record-card sample table: its rows, rules and content lines, one
// content line per 67 bytes of a chosen field, and the closing steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample/generator_fixture.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

// Checks the table that generate_sample_table makes for report type 3, byte by byte. The helpers
// build the expected rows, 84 bytes wide in GB2312, where a box character takes 2 bytes. Each test
// gives a GeneratorRun its fields and a key script, calls generate() and only then looks at the
// file, template or screen, because generate() also closes the text file. A script runs in the
// order title line, one key per field question, closing key; memo fields use none.
constexpr int kCard = 3;

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string blanks(int count) {
  return std::string(static_cast<size_t>(count), ' ');
}

// 7 box characters, 34 dashes and the corner give 14 + 68 + 2 = 84 bytes, the width the other box
// rows must add up to as well.
std::string top_rule() {
  return gb("┏━━━━━┯") + repeat(gb("━"), 34) + gb("┓");
}
std::string field_rule() {
  return gb("┠─────┼") + repeat(gb("─"), 34) + gb("┨");
}
std::string bottom_rule() {
  return gb("┗━━━━━┷") + repeat(gb("━"), 34) + gb("┛");
}
std::string continuation_rule() {
  return gb("┃") + blanks(10) + gb("│") + blanks(68) + gb("┃");
}
// `label` is the 10-byte label area, `placeholder` 2 bytes.
std::string content_line(const std::string& label,
                         const std::string& placeholder) {
  return gb("┃") + label + gb("│") + placeholder + blanks(66) + gb("┃");
}
std::string date_row() {
  return blanks(3) + "*#" + blanks(69) + "*^" + blanks(8);
}

int content_lines_of(const TemplateLines& templ,
                     const std::string& placeholder) {
  int count = 0;
  for (const std::string& line : templ.lines) {
    // The value starts behind border, label and divider: 2 + 10 + 2 = 14 bytes. The match is by
    // prefix, so "*5" would also count the lines of "*50".
    if (line.find(placeholder) == 14) ++count;
  }
  return count;
}

TEST(CardGenerator, StaffExampleFileTemplateAndScreen) {
  // Default title, every question answered with Enter, go on.
  GeneratorRun gen(kCard,
                   {{"NAME", 'C', 8},
                    {"REMARK", 'C', 100},
                    {"MEMO", 'M', 10},
                    {"BIRTHDAY", 'D', 8}},
                   "\n\n\n\n\n");
  EXPECT_EQ(gen.generate(), -1);

  // MEMO gets no row, yet BIRTHDAY keeps *4, its place in the full field list. REMARK has 100
  // bytes, more than 67, hence its two lines with the same tag.
  const std::vector<std::string> rows = {
      blanks(29) + gb("STAFF.DBF 数据库单记录卡片"),
      gb(" 记录号 = *0"),
      top_rule(),
      content_line("NAME      ", "*1"),
      field_rule(),
      content_line("REMARK    ", "*2"),
      continuation_rule(),
      content_line("REMARK    ", "*2"),
      field_rule(),
      content_line("BIRTHDAY  ", "*4"),
      bottom_rule(),
      date_row(),
  };
  // The first two rows are not padded to the box width, so the check starts at the top rule.
  for (size_t i = 2; i < rows.size(); ++i) ASSERT_EQ(rows[i].size(), 84u);
  EXPECT_EQ(gen.file(), dos_text(rows));
  expect_template(gen, rows);

  EXPECT_EQ(gen.screen(),
            opening_screen() +
                gb("请输入报表的标题: "
                   "打印字段<<NAME>>否? ( N--不要  其他键--要 ) Y\n"
                   "打印字段<<REMARK>>否? ( N--不要  其他键--要 ) Y\n"
                   "打印字段<<BIRTHDAY>>否? ( N--不要  其他键--要 ) Y\n") +
                closing_screen(84));
  // The five Enters went to the title, three fields and the closing question.
  EXPECT_EQ(gen.unread_input(), "");
}

TEST(CardGenerator, OneContentLinePerSixtySevenBytes) {
  struct Case {
    int length;
    int lines;
  };
  for (const Case c : std::vector<Case>{
           {1, 1}, {67, 1}, {68, 2}, {134, 2}, {135, 3}, {255, 4}, {0, 0}}) {
    SCOPED_TRACE(c.length);
    GeneratorRun gen(kCard, {{"TEXT", 'C', c.length}}, "\nY\nY");
    gen.generate();
    EXPECT_EQ(content_lines_of(gen.templ(), "*1"), c.lines);
    // The lines of one field are held apart by continuation rules.
    const int count = c.lines == 0 ? 5 : 2 * c.lines + 4;
    // Five rows are always there; n content lines bring n - 1 continuation rules, so the total is
    // 5 + 2n - 1 = 2n + 4.
    ASSERT_EQ(gen.templ().line_count, count);
    // Row 3 is the first content line, so continuation rules stand at 4, 6 and so on. For 68 bytes
    // count is 8 and only row 4 is checked.
    for (int row = 4; row < count - 3; row += 2) {
      EXPECT_EQ(gen.templ().lines[static_cast<size_t>(row)],
                continuation_rule());
    }
  }
}

TEST(CardGenerator, DeclinedFieldLeavesNoTraceAndNumbersStay) {
  GeneratorRun gen(kCard, {{"A", 'C', 5}, {"B", 'N', 4}, {"C", 'L', 1}},
                   "\nYNY\n");
  gen.generate();
  const std::vector<std::string> expected_box = {
      top_rule(),    content_line("A         ", "*1"),
      field_rule(),  content_line("C         ", "*3"),
      bottom_rule(),
  };
  const auto& lines = gen.templ().lines;
  // Cuts off title, record number and date row, leaving the box.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1),
            expected_box);
  EXPECT_NE(
      gen.screen().find(gb("打印字段<<B>>否? ( N--不要  其他键--要 ) N\n")),
      std::string::npos);
}

TEST(CardGenerator, CardWithoutValueLinesKeepsItsFrame) {
  GeneratorRun gen(kCard, {{"A", 'C', 5}, {"MEMO", 'M', 10}}, "\nN\n");
  gen.generate();
  const std::vector<std::string> rows = {
      blanks(29) + gb("STAFF.DBF 数据库单记录卡片"), gb(" 记录号 = *0"),
      top_rule(), bottom_rule(), date_row()};
  EXPECT_EQ(gen.templ().lines, rows);
  EXPECT_EQ(gen.file(), dos_text(rows));
}

TEST(CardGenerator, Titles) {
  struct Case {
    std::string answer;
    std::string row;
  };
  const std::string letters84 = repeat("ABCDEFGHIJKL", 7);
  // Titles are centred in 84 bytes: the default has 26, so (84 - 26) / 2 = 29 blanks go in front.
  // The answer X selects the default, as Enter does.
  const std::vector<Case> cases = {
      {"X", blanks(29) + gb("STAFF.DBF 数据库单记录卡片")},
      {gb("职工"), blanks(40) + gb("职工")},
      {letters84, letters84},
      {letters84 + "MORE", letters84},
      // Cutting at 84 bytes would split the last character.
      {"A" + repeat(gb("职"), 42), "A" + repeat(gb("职"), 41)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    GeneratorRun gen(kCard, {{"A", 'C', 5}}, c.answer + "\nY\n");
    gen.generate();
    EXPECT_EQ(gen.templ().lines[0], c.row);
  }
}

TEST(CardGenerator, CardLongerThanTheTemplateStoreIsRefused) {
  // 49 fields of 4 lines and one of 2 fill the 400 lines exactly; a further
  // field is refused and, with the input at its end, declined.
  std::vector<TestField> fields(49, TestField{"LONG", 'C', 255});
  fields.push_back({"HALF", 'C', 134});
  fields.push_back({"MORE", 'C', 1});
  // The rows are 5 for the frame, 49 * 7 for the long fields with their continuation rules, 3 for
  // HALF and 49 field rules: 5 + 343 + 3 + 49 = 400. The 51st key accepts MORE, so the repeated
  // question finds no input.
  GeneratorRun gen(kCard, fields, "\n" + std::string(51, 'Y'));
  EXPECT_EQ(gen.generate(), -1);
  EXPECT_EQ(gen.templ().line_count, TemplateLines::kMaxLines);
  EXPECT_EQ(content_lines_of(gen.templ(), "*50"), 2);
  EXPECT_EQ(content_lines_of(gen.templ(), "*51"), 0);
  EXPECT_NE(
      gen.screen().find(gb("打印字段<<MORE>>否? ( N--不要  其他键--要 ) Y\n"
                           "卡片超出 400 行\n"
                           "打印字段<<MORE>>否? ( N--不要  其他键--要 ) N\n")),
      std::string::npos);
}

TEST(CardGenerator, ClosingQuestionN) {
  GeneratorRun gen(kCard, {{"A", 'C', 5}}, "\nYN");
  EXPECT_EQ(gen.generate(), 0);
  EXPECT_EQ(gen.file().back(), '\x1A');
  // The fixture presets 'X' and going on sets '0', so an unchanged key shows that the run stopped
  // at the question.
  EXPECT_EQ(gen.run().page.last_key, 'X');
}

}  // namespace
}  // namespace tova::testing
