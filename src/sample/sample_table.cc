/*
 * Loads an open text file into the line list, and cuts a tagged line at its tag. Loading resets
 * the list first, then runs each line through the shared work line, which ends up upper-cased
 * while the list keeps the original spelling. Along the way it looks for the end of a parameter
 * head, which decides where the template begins.
 */
#include "sample/sample_table.h"

#include <cstring>
#include <span>
#include <string>

#include "platform/text_file.h"
#include "run/run_end.h"
#include "run/template_lines.h"
#include "text/ascii.h"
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

}  // namespace

void load_sample_table(TextFile& file, TemplateLines& templ,
                       WorkLine& work_line) {
  templ.lines.clear();
  templ.line_count = 0;
  templ.first_template_line = 0;
  bool searching_head = true;
  const auto buffer = std::span(work_line).first(kLineReadLimit + 1);
  while (file.read_line(buffer)) {
    char* line = buffer.data();
    strip_newline(line);
    // Tested before storing, so a file of exactly kMaxLines lines still loads whole.
    if (templ.line_count == TemplateLines::kMaxLines) {
      end_run(exit_code::kSampleFile, kTooManyLines,
              file.path() + ": the sample table has more than " +
                  std::to_string(TemplateLines::kMaxLines) +
                  " lines, the most it may have");
    }
    // Must come before the upper-casing, which changes the work line in place.
    templ.lines.emplace_back(line);
    upper_ascii(line);
    if (searching_head && templ.line_count < kHeadSearchLines &&
        is_head_end(line)) {
      // line_count is still this line's index here: a head ending at index 2 gives 3. Without a
      // head end the value stays 0.
      templ.first_template_line = static_cast<int16_t>(templ.line_count + 1);
      searching_head = false;
    }
    ++templ.line_count;
  }
}

bool take_tagged_line(const char* tag, std::string& copy_out, char* line) {
  const char* found = std::strstr(line, tag);
  if (found == nullptr) return false;
  copy_out.assign(line, static_cast<size_t>(found - line));
  return true;
}

}  // namespace tova
