// The sample table: loading it from its file into TemplateLines, and the
// tagged sections that the two-dimensional report prints.
#pragma once

#include <string>

namespace tova {

struct Run;

// Reads the sample file open in run.text_file into run.templ.
void load_sample_table(Run& run);

// Prints every template line carrying `tag` ("&TITLE", "&HEAD", "&BOTTOM",
// "&END"), cut at the tag, with the page label and the print date filled in.
void print_section(Run& run, const char* tag);

// When `line` contains `tag`: stores the bytes in front of its first
// occurrence in `copy_out` and returns true.  The line is left unchanged.
bool take_tagged_line(const char* tag, std::string& copy_out, char* line);

}  // namespace tova
