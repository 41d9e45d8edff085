/*
 * Finds the template lines that carry a tag and prints the text in front of it. The search stores
 * only line indexes and cuts, so printing needs the same unchanged template. Each line is copied
 * into the shared work line, has its marks filled in there and is then written out.
 */
#include "report/sections.h"

#include <cstring>
#include <string>
#include <string_view>

#include "printer/report_output.h"
#include "report/page_label.h"
#include "run/page_state.h"
#include "run/run_settings.h"
#include "run/template_lines.h"
#include "text/ascii.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// Fills in the first "*^" and then the first "*#" of the work line.  Returns
// how far the texts reached.
size_t fill_page_and_date(WorkLine& work_line, const RunSettings& settings) {
  char* line = work_line.data();
  size_t end = 0;
  if (const char* at = std::strstr(line, "*^")) {
    const auto from = static_cast<size_t>(at - line);
    end = from + overwrite(work_line, from, page_label(settings.page_number));
  }
  if (const char* at = std::strstr(line, "*#")) {
    const auto from = static_cast<size_t>(at - line);
    // The date mark may stand before the label: a label ending at 43 and a date ending at 15 must
    // still report 43.
    end = std::max(
        end, from + overwrite(work_line, from, print_date_text(settings)));
  }
  return end;
}

}  // namespace

Section find_section(const TemplateLines& templ, const char* tag) {
  Section section;
  section.may_start_page = tag[1] == 'E';
  for (int j = templ.first_template_line; j < templ.line_count; ++j) {
    const auto index = static_cast<size_t>(j);
    // Only this copy is upper-cased, so the line prints in its own case. For "Total *^&end" the
    // tag "&END" is found at 8, which cuts the original to "Total *^".
    std::string line = templ.lines[index].substr(0, kLineReadLimit);
    upper_ascii(line.data());
    // Searched as a zero-terminated line, as the line prints.
    const char* found = std::strstr(line.c_str(), tag);
    if (found != nullptr) {
      const auto cut = static_cast<size_t>(found - line.c_str());
      const std::string_view text = std::string_view(line).substr(0, cut);
      const bool has_marks = text.find("*^") != std::string_view::npos ||
                             text.find("*#") != std::string_view::npos;
      section.lines.push_back({index, cut, has_marks, line_ends_in(text)});
    }
  }
  return section;
}

void print_section(ReportOutput& output, const TemplateLines& templ,
                   WorkLine& work_line, WorkLineReach& reach,
                   const Section& section) {
  const RunSettings& settings = output.settings();
  PageState& page = output.page();
  for (const Section::Line& line : section.lines) {
    reach.start_line(
        work_line,
        std::string_view(templ.lines[line.index]).substr(0, line.cut));
    ++page.line_on_page;
    // With a page length of 60, the line counted as 61 triggers the new page.
    if (page.line_on_page > settings.page_length && section.may_start_page) {
      output.start_new_page();
    }
    // Filled in after a possible page start, so the label is made from the settings as they stand
    // then. Unreported bytes could survive into the next line.
    if (line.has_marks) reach.reached(fill_page_and_date(work_line, settings));
    // The label and the date hold no line end.
    reach.reached(output.write_line(work_line, line.line_ends));
  }
}

void print_section(ReportOutput& output, const TemplateLines& templ,
                   WorkLine& work_line, const char* tag) {
  // A new reach assumes nothing, so the first line clears the whole work line behind its text.
  WorkLineReach reach;
  print_section(output, templ, work_line, reach, find_section(templ, tag));
}

}  // namespace tova
