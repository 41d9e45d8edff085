/*
 * Puts the generators' questions on the console and turns the answers into a yes or no, or a title
 * that fits the table.
 */
#include "sample/generator_questions.h"

#include <cstring>

#include "platform/console_io.h"
#include "run/run.h"
#include "sample/row_text.h"
#include "text/gb_chars.h"

namespace tova {
namespace {

// "请输入报表的标题: "
constexpr char kTitleQuestion[] =
    "\xC7\xEB\xCA\xE4\xC8\xEB\xB1\xA8\xB1\xED\xB5\xC4\xB1\xEA\xCC\xE2: ";

}  // namespace

bool wants_field(Run& run, std::string_view head, std::string_view name,
                 std::string_view tail, bool asked_again) {
  print_text(run.console, head);
  print_text(run.console, name);
  print_text(run.console, tail);
  const auto key = read_key_or_end(run.input);
  // Without a key the first asking counts as yes; a repeated one counts as no, or the caller's
  // loop would never end.
  const bool declined = key ? *key == 'N' : asked_again;
  if (declined) print_line(run.console, "N");
  return !declined;
}

std::string ask_title(Run& run, std::string_view default_tail, size_t width) {
  print_text(run.console, kTitleQuestion);
  read_answer(run.input, run.work_line);
  std::string title(run.work_line.data());
  if (title.size() < 2) {
    title = run.settings.database_name;
    title += default_tail;
  }
  // The cut follows the default, so a long database name is shortened too.
  title.resize(whole_chars_within(title, width));
  return title;
}

}  // namespace tova
