// The tagged sections that the two-dimensional report prints: every template
// line that carries a tag, cut at the tag, with the page label and the print
// date filled in.
#pragma once

#include "run/work_line.h"

namespace tova {

class ReportOutput;
struct TemplateLines;

// Prints every template line carrying `tag` ("&TITLE", "&HEAD", "&BOTTOM",
// "&END") through the work line.
void print_section(ReportOutput& output, const TemplateLines& templ,
                   WorkLine& work_line, const char* tag);

}  // namespace tova
