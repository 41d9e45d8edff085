// One run of tova-pdf: reads the report twice (once to find its pages and
// the room they need, once to draw them), writes the PDF under a temporary
// name beside the final one and renames it at the end, so that no
// half-written PDF is ever left under the final name.
#pragma once

#include <string>
#include <vector>

#include "pdf/pdf_options.h"

namespace tova::pdf {

inline constexpr int kPdfWritten = 0;
inline constexpr int kPdfBadReport = 1;
inline constexpr int kPdfBadUsage = 2;
inline constexpr int kPdfNoFont = 3;
inline constexpr int kPdfCannotWrite = 4;

struct PdfRun {
  int exit_code = kPdfWritten;
  std::string error;               // the message for a failed run
  std::string warning;             // for standard error, whatever the run
  std::vector<std::string> notes;  // for --verbose
  size_t pages = 0;                // drawn
  size_t sheets = 0;               // of the whole report
};

PdfRun render_pdf(const PdfOptions& options);

}  // namespace tova::pdf
