// The grid sample table: columns and widths as the operator chooses them,
// the box, the headings, the tags, and the closing steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample/generator_fixture.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

constexpr int kGrid = 2;

// The box's width: the top border ends where its tag begins.
size_t table_width(const TemplateLines& templ) {
  return templ.lines.at(2).find("&head");
}

const std::vector<TestField> kStaff = {{"NAME", 'C', 8}, {"AGE", 'N', 3}};

std::vector<std::string> staff_rows() {
  return gb_lines({
      "  STAFF.DBF 数据库报表  &title",
      "                        &title",
      "┏━━┯━━━━┯━━┓&head",
      "┃    │        │    ┃            ",
      "┃序号│  NAME  │AGE ┃&head",
      "┃    │        │    ┃            ",
      "┠──┼────┼──┨&head &inter",
      "┃*0  │*1      │*2  ┃&field",
      "┃    │        │    ┃&spaceline",
      "┗━━┷━━━━┷━━┛&bottom",
      " *#            *^       &bottom",
      "        -- 完 --        &end",
  });
}

TEST(GridGenerator, StaffExampleFileTemplateAndScreen) {
  // Serial column, NAME with the default width, AGE, default title, go on.
  GeneratorRun gen(kGrid, kStaff, "YY\nY\nY");
  EXPECT_EQ(gen.generate(), -1);

  const std::vector<std::string> rows = staff_rows();
  std::vector<std::string> written = rows;
  written.erase(written.begin() + 5);  // rows 3 and 5 carry no tag
  written.erase(written.begin() + 3);
  EXPECT_EQ(gen.file(), dos_text(written));

  expect_template(gen, rows);

  EXPECT_EQ(gen.screen(),
            opening_screen() +
                gb("\n报表中要 序号(记录号) 栏否? (N--不要,  其它键--要) Y\n"
                   "印<<NAME>>否? ( N--不要 )"
                   "Y      C 型 LEN=8  请输入表中宽度: 默认=8 "
                   "印<<AGE>>否? ( N--不要 )Y\n"
                   "请输入报表的标题: ") +
                closing_screen(24));
  EXPECT_EQ(gen.unread_input(), "");
}

TEST(GridGenerator, ColumnWidths) {
  // The field as plain words: at -O2 g++ 12 takes the std::string of a
  // field nested in a table like this one for uninitialised, falsely.
  struct Case {
    const char* name;
    char type;
    int length;
    int field_number;
    std::string width_answer;  // "-" when no width is asked
    std::string default_shown;
    size_t column_width;
  };
  const std::vector<Case> cases = {
      {"NAME", 'C', 8, 1, "", "8", 8},
      {"NAME", 'C', 8, 1, "1", "8", 2},
      {"NAME", 'C', 8, 1, "7", "8", 8},
      {"NOTE", 'C', 40, 1, "", "30", 30},
      {"NOTE", 'C', 40, 1, "128", "30", 128},
      {"NOTE", 'C', 40, 1, " 12", "30", 12},
      {"NOTE", 'C', 40, 1, "0", "30", 30},
      {"NOTE", 'C', 40, 1, "-5", "30", 30},
      {"NOTE", 'C', 40, 1, "129", "30", 30},
      {"NOTE", 'C', 40, 1, "wide", "30", 30},
      {"CODE", 'C', 3, 1, "-", "", 4},
      {"OK", 'L', 1, 1, "-", "", 2},
      {"OK", 'L', 1, 9, "-", "", 2},
      {"OK", 'L', 1, 10, "-", "", 4},
      {"OK", 'L', 1, 100, "-", "", 4},
      {"NUM", 'N', 5, 1, "-", "", 6},
      // Longer than three times the width: one widening by 2.
      {"ABCDEFGHIJ", 'C', 4, 1, "1", "4", 4},
  };
  for (const Case& c : cases) {
    const TestField field{c.name, c.type, c.length};
    SCOPED_TRACE(field.name + " #" + std::to_string(c.field_number) +
                 " answer '" + c.width_answer + "'");
    // Memo fields before the one under test give it its field number
    // without asking anything.
    std::vector<TestField> fields(static_cast<size_t>(c.field_number - 1),
                                  TestField{"MEMO", 'M', 10});
    fields.push_back(field);
    std::string script = "NY";
    if (c.width_answer != "-") script += c.width_answer + "\n";
    script += "\nY";
    GeneratorRun gen(kGrid, fields, script);
    gen.generate();
    EXPECT_EQ(table_width(gen.templ()), c.column_width + 4);
    EXPECT_EQ(gen.screen().find("MEMO"), std::string::npos);
    const std::string placeholder = "*" + std::to_string(c.field_number);
    EXPECT_EQ(gen.templ().lines[7].find(placeholder), 2u);
    if (c.width_answer == "-") {
      EXPECT_NE(gen.screen().find(gb(">>否? ( N--不要 )Y\n")),
                std::string::npos);
    } else {
      EXPECT_NE(gen.screen().find(
                    gb("LEN=" + std::to_string(field.length) +
                       "  请输入表中宽度: 默认=" + c.default_shown + " ")),
                std::string::npos);
    }
  }
}

TEST(GridGenerator, SplitHeadings) {
  struct Case {
    std::string name;  // UTF-8
    char type;
    int length;
    std::vector<std::string_view> heading_rows;  // rows 3 to 5, UTF-8
  };
  const std::vector<Case> cases = {
      // Widened from 2 to 4 bytes because 9 > 6.
      {"ISMARRIED", 'L', 1, {"┃ISMA┃&head", "┃RRIE┃&head", "┃ D  ┃&head"}},
      {"一二三四五", 'L', 1, {"┃一二┃&head", "┃三四┃&head", "┃ 五 ┃&head"}},
      // The first piece ends in front of the character that would not fit
      // whole.
      {"A一二三", 'L', 1, {"┃A一 ┃&head", "┃    ┃&head", "┃二三┃&head"}},
      // Two pieces at width 4: the first on top, the rest at the bottom.
      {"ABCDEF", 'N', 4, {"┃ABCD┃&head", "┃    ┃&head", "┃ EF ┃&head"}},
      // Four pieces at width 2 (A|一|B|二): the column is widened to 4.
      {"A一B二", 'L', 1, {"┃A一B┃&head", "┃    ┃&head", "┃ 二 ┃&head"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GeneratorRun gen(kGrid, {{gb(c.name), c.type, c.length}}, "NY\nY");
    gen.generate();
    const TemplateLines& templ = gen.templ();
    ASSERT_EQ(templ.line_count, 12);
    EXPECT_EQ(table_width(templ), 8u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(templ.lines[3 + i], gb(c.heading_rows[i])) << "row " << 3 + i;
    }
    // Every row is written when a heading is split.
    EXPECT_EQ(gen.file(), dos_text(templ.lines));
  }
}

TEST(GridGenerator, NarrowTablesLayOutTheirFootAsTenBytesWide) {
  struct Case {
    std::vector<TestField> fields;
    std::string script;
    std::string_view top;
    std::string_view title;  // the default title, cut to the table
  };
  const std::vector<Case> cases = {
      {{{"OK", 'L', 1}}, "NY\nY", "┏━┓&head", "STAFF.&title"},
      {{{"NAME", 'C', 8}}, "YN\nY", "┏━━┓&head", "STAFF.DB&title"},
      // Exactly 10 bytes: the page label goes over the date.
      {{{"TAG", 'C', 2}, {"OK", 'L', 1}},
       "NYY\nY",
       "┏━┯━┓&head",
       "STAFF.DBF &title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    GeneratorRun gen(kGrid, c.fields, c.script);
    gen.generate();
    const auto& lines = gen.templ().lines;
    EXPECT_EQ(lines[2], gb(c.top));
    EXPECT_EQ(lines[0], c.title);
    EXPECT_EQ(lines[10], gb(" *^       &bottom"));
    EXPECT_EQ(lines[11], gb(" -- 完 -- &end"));
  }
}

TEST(GridGenerator, GridWithoutColumnsIsAskedAgain) {
  GeneratorRun gen(kGrid, {{"NAME", 'C', 8}, {"MEMO", 'M', 10}}, "NNYN\nY");
  gen.generate();
  EXPECT_EQ(gen.screen(),
            opening_screen() +
                gb("\n报表中要 序号(记录号) 栏否? (N--不要,  其它键--要) N\n"
                   "印<<NAME>>否? ( N--不要 )N\n"
                   "表中至少要有一栏\n"
                   "\n报表中要 序号(记录号) 栏否? (N--不要,  其它键--要) Y\n"
                   "印<<NAME>>否? ( N--不要 )N\n"
                   "请输入报表的标题: ") +
                closing_screen(8));
  EXPECT_EQ(gen.templ().lines[7], gb("┃*0  ┃&field"));
}

TEST(GridGenerator, ColumnPastTwoHundredFortyIsAskedAgain) {
  // AMOUNT takes 2 + 202 bytes; NOTE at width 40 would need 42 more, so it
  // is asked again and takes 20; BIG never fits and is declined.
  GeneratorRun gen(kGrid,
                   {{"AMOUNT", 'N', 200}, {"NOTE", 'C', 50}, {"BIG", 'N', 20}},
                   "NYY40\nY20\nYN\nY");
  gen.generate();
  const std::string question = gb("印<<NOTE>>否? ( N--不要 )");
  const std::string width = gb("Y      C 型 LEN=50  请输入表中宽度: 默认=30 ");
  const std::string too_wide = gb("表宽超出 240\n");
  EXPECT_NE(gen.screen().find(question + width + too_wide + question + width +
                              gb("印<<BIG>>否? ( N--不要 )Y\n") + too_wide +
                              gb("印<<BIG>>否? ( N--不要 )N\n")),
            std::string::npos);
  EXPECT_EQ(table_width(gen.templ()), 226u);
  EXPECT_EQ(gen.templ().lines[7].find("*2"), 204u);
  EXPECT_EQ(gen.templ().lines[7].find("*3"), std::string::npos);
}

TEST(GridGenerator, EndOfInputDeclinesAColumnThatDoesNotFit) {
  GeneratorRun gen(kGrid, {{"AMOUNT", 'N', 200}, {"BIG", 'N', 100}}, "NYY");
  EXPECT_EQ(gen.generate(), -1);
  EXPECT_NE(gen.screen().find(gb("表宽超出 240\n印<<BIG>>否? ( N--不要 )N\n")),
            std::string::npos);
  EXPECT_EQ(table_width(gen.templ()), 204u);
}

TEST(GridGenerator, Titles) {
  struct Case {
    std::string answer;  // UTF-8
    std::string_view row;
  };
  const std::vector<Case> cases = {
      {"X", "  STAFF.DBF 数据库报表  &title"},
      {"工资", "          工资          &title"},
      // Blanks typed around the title stay part of it.
      {"  Staff list  ", "       Staff list       &title"},
      // Cut to the 24 bytes of the table.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX&title"},
      // 25 bytes whose 24th byte begins a character: cut to 23 bytes.
      {"A一二三四五六七八九十甲乙", "A一二三四五六七八九十甲 &title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    GeneratorRun gen(kGrid, kStaff, "YY\nY" + gb(c.answer) + "\nY");
    gen.generate();
    EXPECT_EQ(gen.templ().lines[0], gb(c.row));
  }
}

TEST(GridGenerator, ClosingQuestion) {
  struct Case {
    std::string key;
    int exit_code;
  };
  for (const Case& c :
       std::vector<Case>{{"N", 0}, {"n", 0}, {"\n", -1}, {"Y", -1}, {"", -1}}) {
    SCOPED_TRACE("key '" + c.key + "'");
    GeneratorRun gen(kGrid, kStaff, "YY\nY\n" + c.key);
    EXPECT_EQ(gen.generate(), c.exit_code);
    // The table is written before the question, whatever the answer.
    EXPECT_EQ(gen.file().back(), '\x1A');
    EXPECT_EQ(gen.templ().line_count, 12);
    EXPECT_EQ(gen.run().page.last_key, c.exit_code == 0 ? 'X' : '0');
  }
}

}  // namespace
}  // namespace tova::testing
