// The tagged sections that the two-dimensional report prints: every template
// line that carries a tag, cut at the tag, with the page label and the print
// date filled in.  A section is found once per report, so that the template
// lines are upper-cased and searched once, not at every page.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/line_ends.h"
#include "report/work_line_reach.h"
#include "run/work_line.h"

namespace tova {

class ReportOutput;
struct TemplateLines;

struct Section {
  struct Line {
    size_t index;  // in TemplateLines::lines
    size_t cut;    // where the tag's first occurrence begins
    // Whether the text before the cut holds "*^" or "*#": only such a line
    // is searched for them at every page.
    bool has_marks;
    LineEnds line_ends;  // of the text before the cut
  };
  std::vector<Line> lines;
  // "&END" alone starts a new page when it would overflow the page; the
  // engine keeps room for the others.
  bool may_start_page = false;
};

// The template lines carrying `tag` ("&TITLE", "&HEAD", "&BOTTOM", "&END"),
// matched in any letter case, in template order.
Section find_section(const TemplateLines& templ, const char* tag);

// Prints the section's lines through the work line, starting each by
// clearing only as far as `reach` says earlier lines wrote.
void print_section(ReportOutput& output, const TemplateLines& templ,
                   WorkLine& work_line, WorkLineReach& reach,
                   const Section& section);

// Finds `tag`'s section and prints it.
void print_section(ReportOutput& output, const TemplateLines& templ,
                   WorkLine& work_line, const char* tag);

}  // namespace tova
