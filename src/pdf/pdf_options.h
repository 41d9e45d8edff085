// The command line of tova-pdf: the report, the PDF, how the paper and the
// printer's grid are set, and which of the sheets are drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/page_range.h"

namespace tova::pdf {

// A sheet as it is fed into the printer, in points: its width across the
// carriage and its length along the feed (before --landscape turns it).
struct PaperSize {
  double width = 595.276;  // A4
  double length = 841.890;
};

// The sides a sheet may have, in points: 1 to 50 inches.
inline constexpr double kShortestSide = 72;
inline constexpr double kLongestSide = 50 * 72;

struct PdfOptions {
  std::string report;  // "-": standard input
  std::string output;  // "-": standard output; empty: from the report's name
  PaperSize paper;
  bool landscape = false;
  int chars_per_inch = 10;
  double lines_per_inch = 6;
  int page_length = 0;  // lines; 0: found from the report
  std::string font;     // empty: the preferred family, then the fallback
  // The PDF's title; without one, the report's name (none for standard
  // input).
  std::optional<std::string> title;
  // The sheets drawn, counted from 1; all without a range.
  std::optional<PageRange> pages;
  bool verbose = false;
  bool help = false;
  bool version = false;
  // Only the options (and the font) are checked; no report is read.
  bool check = false;
};

extern const char kPdfUsage[];

// The options of `args` (without the program's name), or nothing with the
// problem in `error`.
std::optional<PdfOptions> parse_pdf_options(
    const std::vector<std::string>& args, std::string& error);

// The sheet that --paper= names: a4, a5, letter, legal (in any letter case)
// or WIDTHxLENGTH in mm or in ("241x279.4mm", "9.5x11in"), each side within
// kShortestSide and kLongestSide; nothing, with the reason in `error`, for
// any other text.
std::optional<PaperSize> parse_paper(std::string_view text, std::string& error);

// The PDF's name when none is given: the report's with its extension
// replaced by ".PDF" (added when it has none); standard output for "-".
std::string default_pdf_name(const std::string& report);

}  // namespace tova::pdf
