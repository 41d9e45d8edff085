#include "report/sections.h"

#include <algorithm>
#include <cstring>

#include "printer/report_output.h"
#include "report/page_label.h"
#include "run/page_state.h"
#include "run/run_settings.h"
#include "run/template_lines.h"
#include "text/ascii.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// Zero-fills the work line from `at` to its end, so that a placeholder text
// running past the end of the line still leaves a terminated string.
void clear_from(WorkLine& work_line, size_t at) {
  std::fill(work_line.begin() + static_cast<std::ptrdiff_t>(at),
            work_line.end(), '\0');
}

// Fills in the first "*^" and then the first "*#" of the work line.
void fill_page_and_date(WorkLine& work_line, const RunSettings& settings) {
  char* line = work_line.data();
  if (const char* at = std::strstr(line, "*^")) {
    overwrite(work_line, static_cast<size_t>(at - line),
              page_label(settings.page_number));
  }
  if (const char* at = std::strstr(line, "*#")) {
    overwrite(work_line, static_cast<size_t>(at - line),
              print_date_text(settings));
  }
}

}  // namespace

void print_section(ReportOutput& output, const TemplateLines& templ,
                   WorkLine& work_line, const char* tag) {
  const RunSettings& settings = output.settings();
  PageState& page = output.page();
  for (int j = templ.first_template_line; j < templ.line_count; ++j) {
    const std::string& text = templ.lines[static_cast<size_t>(j)];
    copy_to_work_line(work_line, text);
    upper_ascii(work_line.data());
    const char* found = std::strstr(work_line.data(), tag);
    if (found == nullptr) continue;
    const auto cut = static_cast<size_t>(found - work_line.data());

    copy_to_work_line(work_line, text);
    clear_from(work_line, cut);

    ++page.line_on_page;
    // Only the closing section can overflow the page here; the engine keeps
    // room for the others.
    if (page.line_on_page > settings.page_length && tag[1] == 'E') {
      output.start_new_page();
    }
    fill_page_and_date(work_line, settings);
    output.write_line(work_line);
  }
}

}  // namespace tova
