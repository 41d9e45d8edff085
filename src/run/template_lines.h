// The sample table in memory: the template's lines as read or generated.
// The template proper is lines[first_template_line .. line_count - 1]; the
// lines in front of it are the head of a parameter file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tova {

struct TemplateLines {
  static constexpr int kMaxLines = 400;

  std::vector<std::string> lines;  // at most kMaxLines
  int16_t first_template_line = 0;
  int16_t line_count = 0;
};

}  // namespace tova
