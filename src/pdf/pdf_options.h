// The command line of tova-pdf: the report, the PDF, and how the paper and
// the printer's grid are set.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tova::pdf {

enum class Paper { kA4, kLetter };

struct PdfOptions {
  std::string report;  // "-": standard input
  std::string output;  // "-": standard output; empty: from the report's name
  Paper paper = Paper::kA4;
  bool landscape = false;
  int chars_per_inch = 10;
  double lines_per_inch = 6;
  int page_length = 0;  // lines; 0: found from the report
  std::string font;     // empty: the preferred family, then the fallback
  bool verbose = false;
  bool help = false;
  bool version = false;
};

extern const char kPdfUsage[];

// The options of `args` (without the program's name), or nothing with the
// problem in `error`.
std::optional<PdfOptions> parse_pdf_options(
    const std::vector<std::string>& args, std::string& error);

// The PDF's name when none is given: the report's with its extension
// replaced by ".PDF" (added when it has none); standard output for "-".
std::string default_pdf_name(const std::string& report);

}  // namespace tova::pdf
