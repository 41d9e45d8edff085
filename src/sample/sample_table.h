// The sample table: loading it from its file into TemplateLines, and finding
// its tagged lines.
#pragma once

#include <string>

#include "run/work_line.h"

namespace tova {

class TextFile;
struct TemplateLines;

// Reads the sample file open in `file` into `templ`, line by line through
// the work line.  A file of more than 400 lines ends the run with code 6.
void load_sample_table(TextFile& file, TemplateLines& templ,
                       WorkLine& work_line);

// When `line` contains `tag`: stores the bytes in front of its first
// occurrence in `copy_out` and returns true.  The line is left unchanged.
bool take_tagged_line(const char* tag, std::string& copy_out, char* line);

}  // namespace tova
