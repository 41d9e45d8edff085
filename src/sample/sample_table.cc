#include "sample/sample_table.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "app/run.h"
#include "app/run_end.h"
#include "printer/line_writer.h"
#include "printer/paging.h"
#include "sample/page_label.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "样本表格行数超出 400"
constexpr char kTooManyLines[] =
    "\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1\xD0\xD0\xCA\xFD\xB3\xAC\xB3\xF6 400";

// Only one of the first lines can end a parameter file's head.
constexpr int kHeadSearchLines = 4;

bool is_head_end(const char* upper_line) {
  return std::strstr(upper_line, "/O=") != nullptr ||
         std::strstr(upper_line, "/E=") != nullptr ||
         std::strstr(upper_line, "/TP=") != nullptr;
}

// Zero-fills the work line from `at` to its end, so that a placeholder text
// running past the end of the line still leaves a terminated string.
void clear_from(Run& run, size_t at) {
  std::fill(run.work_line.begin() + static_cast<std::ptrdiff_t>(at),
            run.work_line.end(), '\0');
}

// Copies template line `index` into the work line, zero-filled behind it.
void copy_to_work_line(Run& run, int index) {
  const std::string& line = run.templ.lines[static_cast<size_t>(index)];
  const size_t n = std::min(line.size(), Run::kLineReadLimit);
  std::copy_n(line.begin(), n, run.work_line.begin());
  clear_from(run, n);
}

// Fills in the first "*^" and then the first "*#" of the work line.
void fill_page_and_date(Run& run) {
  char* line = run.work_line.data();
  if (const char* at = std::strstr(line, "*^")) {
    overwrite(run.work_line, static_cast<size_t>(at - line),
              page_label(run.settings.page_number));
  }
  if (const char* at = std::strstr(line, "*#")) {
    overwrite(run.work_line, static_cast<size_t>(at - line),
              print_date_text(run.settings));
  }
}

}  // namespace

void load_sample_table(Run& run) {
  TemplateLines& templ = run.templ;
  templ.lines.clear();
  templ.line_count = 0;
  templ.first_template_line = 0;
  bool searching_head = true;
  const auto buffer = std::span(run.work_line).first(Run::kLineReadLimit + 1);
  while (run.text_file.read_line(buffer)) {
    char* line = buffer.data();
    strip_newline(line);
    if (templ.line_count == TemplateLines::kMaxLines) {
      end_run(run, exit_code::kSampleFile, kTooManyLines);
    }
    templ.lines.emplace_back(line);
    upper_ascii(line);
    if (searching_head && templ.line_count < kHeadSearchLines &&
        is_head_end(line)) {
      templ.first_template_line = static_cast<int16_t>(templ.line_count + 1);
      searching_head = false;
    }
    ++templ.line_count;
  }
}

void print_section(Run& run, const char* tag) {
  const TemplateLines& templ = run.templ;
  for (int j = templ.first_template_line; j < templ.line_count; ++j) {
    copy_to_work_line(run, j);
    upper_ascii(run.work_line.data());
    const char* found = std::strstr(run.work_line.data(), tag);
    if (found == nullptr) continue;
    const auto cut = static_cast<size_t>(found - run.work_line.data());

    copy_to_work_line(run, j);
    clear_from(run, cut);

    ++run.page.line_on_page;
    // Only the closing section can overflow the page here; the engine keeps
    // room for the others.
    if (run.page.line_on_page > run.settings.page_length && tag[1] == 'E') {
      start_new_page(run);
    }
    fill_page_and_date(run);
    write_line(run, run.work_line);
  }
}

bool take_tagged_line(const char* tag, std::string& copy_out, char* line) {
  const char* found = std::strstr(line, tag);
  if (found == nullptr) return false;
  copy_out.assign(line, static_cast<size_t>(found - line));
  return true;
}

}  // namespace tova
