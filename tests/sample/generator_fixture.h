// A run ready for generating a sample table: a scratch directory holding the
// new sample file open in text_file, a hand-made field list, and a scripted
// operator.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "run/run_end.h"
#include "sample/generator.h"
#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova::testing {

struct TestField {
  std::string name;  // GB2312 bytes
  char type;
  int length;
};

class GeneratorRun {
 public:
  GeneratorRun(int report_type, const std::vector<TestField>& fields,
               std::string script)
      : test_(std::move(script)) {
    Run& run = test_.run;
    run.settings.database_name = "STAFF.DBF";
    run.settings.sample_name = "STAFF.SMP";
    run.settings.report_type =
        report_type_of(static_cast<uint16_t>(report_type));
    run.page.last_key = 'X';
    for (const TestField& wanted : fields) {
      Field field;
      field.name = wanted.name;
      field.type = wanted.type;
      field.length = static_cast<uint8_t>(wanted.length);
      field.width = field.length;
      field.value.assign(static_cast<size_t>(wanted.length) + 1, '\0');
      run.catalog.fields.push_back(std::move(field));
    }
    run.text_file.create_read_write("STAFF.SMP");
  }

  // Generates the table; the exit code when the run ended, -1 otherwise.
  int generate() {
    const int code = test_.ends_with([&] { generate_sample_table(test_.run); });
    test_.run.text_file.close();
    return code;
  }

  std::string file() const { return read_file(dir_.file("STAFF.SMP")); }
  const std::string& screen() const { return test_.console.text; }
  const TemplateLines& templ() const { return test_.run.templ; }
  const Run& run() const { return test_.run; }
  std::string unread_input() const { return test_.input.unread(); }

 private:
  ScratchDir dir_;
  TestRun test_;
};

// The run holds `rows` as its whole template and is ready to print.
inline void expect_template(const GeneratorRun& gen,
                            const std::vector<std::string>& rows) {
  EXPECT_EQ(gen.templ().lines, rows);
  EXPECT_EQ(gen.templ().first_template_line, 0);
  EXPECT_EQ(gen.templ().line_count, static_cast<int>(rows.size()));
  EXPECT_EQ(gen.run().page.last_key, '0');
}

// The lines as the file holds them: each with CR LF, then the 0x1A byte.
inline std::string dos_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\x1A";
}

inline std::vector<std::string> gb_lines(
    const std::vector<std::string_view>& utf8_lines) {
  std::vector<std::string> lines;
  for (std::string_view line : utf8_lines) lines.push_back(gb(line));
  return lines;
}

// What the generator shows before its questions and after the table is made.
inline std::string opening_screen() {
  return gb("\n开始由数据库 STAFF.DBF 产生样本表格 STAFF.SMP\n");
}
inline std::string closing_screen(int width) {
  return gb("\n由数据库 STAFF.DBF 产生的样本表格 STAFF.SMP 已形成, 宽度 = " +
            std::to_string(width) + "\n继续输出报表吗 ? (*/N)\n");
}

}  // namespace tova::testing
