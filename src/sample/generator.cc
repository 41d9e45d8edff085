/*
 * Makes a new sample table and leaves it in two places: as text in run.text_file and as the
 * template in run.templ. The report type picks the builder, which asks its questions and returns
 * the rows in one GeneratedTable. The rows are written out first and only then moved into
 * run.templ, so the file step cannot come after the move. The operator's last answer decides
 * whether the run goes on.
 */
#include "sample/generator.h"

#include <string>

#include "platform/console_io.h"
#include "platform/text_file.h"
#include "run/run.h"
#include "run/run_end.h"
#include "sample/card_generator.h"
#include "sample/generated_table.h"
#include "sample/grid_generator.h"
#include "text/dos_text.h"

namespace tova {
namespace {

// "开始由数据库 "
constexpr char kStarting[] =
    "\xBF\xAA\xCA\xBC\xD3\xC9\xCA\xFD\xBE\xDD\xBF\xE2 ";
// " 产生样本表格 "
constexpr char kMakesSample[] =
    " \xB2\xFA\xC9\xFA\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1 ";
// "由数据库 "
constexpr char kFromDatabase[] = "\xD3\xC9\xCA\xFD\xBE\xDD\xBF\xE2 ";
// " 产生的样本表格 "
constexpr char kMadeSample[] =
    " \xB2\xFA\xC9\xFA\xB5\xC4\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1 ";
// " 已形成, 宽度 = "
constexpr char kReadyWidth[] = " \xD2\xD1\xD0\xCE\xB3\xC9, \xBF\xED\xB6\xC8 = ";
// "继续输出报表吗 ? (*/N)"
constexpr char kGoOn[] =
    "\xBC\xCC\xD0\xF8\xCA\xE4\xB3\xF6\xB1\xA8\xB1\xED\xC2\xF0 ? (*/N)";

void announce(Run& run) {
  print_text(run.console, "\n");
  print_text(run.console, kStarting);
  print_text(run.console, run.settings.database_name);
  print_text(run.console, kMakesSample);
  print_line(run.console, run.settings.sample_name);
}

void write_rows(Run& run, const GeneratedTable& table) {
  for (const std::string& row : table.rows) {
    // Any '&' in the row counts as its tag. A grid in which no heading was split has two untagged
    // heading rows, so its file holds 10 rows while run.templ keeps all 12.
    if (table.tagged_rows_only && row.find('&') == std::string::npos) continue;
    run.text_file.write(row);
    run.text_file.write("\n");
  }
  run.text_file.write(kEndOfFile);
}

void keep_as_template(Run& run, GeneratedTable& table) {
  TemplateLines& templ = run.templ;
  templ.lines = std::move(table.rows);
  templ.first_template_line = 0;
  // The count fits: a grid has 12 rows, and a card at most 198 value lines, 197 rules between them
  // and 5 other rows, which makes 400.
  templ.line_count = static_cast<int16_t>(templ.lines.size());
}

// Reports the new table and lets the operator stop before printing.
void ask_to_go_on(Run& run, int width) {
  print_text(run.console, "\n");
  print_text(run.console, kFromDatabase);
  print_text(run.console, run.settings.database_name);
  print_text(run.console, kMadeSample);
  print_text(run.console, run.settings.sample_name);
  print_text(run.console, kReadyWidth);
  print_line(run.console, std::to_string(width));
  print_line(run.console, kGoOn);
  if (read_key(run.input) == 'N') end_run(exit_code::kDone);
  run.page.last_key = kNoKey;
}

}  // namespace

void generate_sample_table(Run& run,
                           const std::function<void()>& check_written) {
  announce(run);
  run.templ.first_template_line = 0;
  GeneratedTable table =
      run.settings.is_two_dimensional() ? build_grid(run) : build_card(run);
  write_rows(run, table);
  // Runs while the rows are still in table and before anything is stored in run.templ.
  if (check_written) check_written();
  const int width = table.width;
  keep_as_template(run, table);
  ask_to_go_on(run, width);
}

}  // namespace tova
