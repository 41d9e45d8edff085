// The printer: the DOS device names PRN and LPT1..LPT9 stand for the
// system's print spooler.  By default (TOVA_PRINT_AS unset or "raw") it is
// `lp -s -o raw`, which gets the report bytes on its standard input and
// passes them to the printer untouched.  With TOVA_PRINT_AS=pdf each job
// goes through `tova-pdf - -` (found beside the running program, else on
// PATH) and reaches `lp -s` as a PDF, which the queue's own filters and
// driver print; tova-pdf is told the report's page length and title, and
// takes the options of TOVA_PDF_OPTIONS, which are checked before anything
// is printed.  Each job is started by its first byte and ended by end_job,
// so the pages before an operator pause are printed while the operator
// changes the paper, and no empty job is ever sent.  The spooler reads a
// whole job before it prints, so the bytes go to it in blocks of 256 KiB,
// not line by line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output_device.h"

namespace tova {

// PRN or LPT1..LPT9 in any letter case, alone or with an extension.
bool is_printer_name(std::string_view name);

// What a PDF job is told of the report.
struct PdfJob {
  // The lines of a page, so that every sheet holds a page of that length;
  // 0 when the report has no page length (the multi-dimensional report).
  uint16_t page_length = 0;
  // The job's name in the queue and the PDF's title.
  std::string title;
};

// tova-pdf takes a page length of at most this many lines; a longer page
// goes over sheets of this length.
inline constexpr uint16_t kLongestPdfPage = 1000;

// The printer as an output device, or nullptr when `lp` (or for PDF jobs
// `tova-pdf`) is not found, TOVA_PRINT_AS holds another value than "raw"
// or "pdf" (in any letter case), or tova-pdf refuses the options of
// TOVA_PDF_OPTIONS; then `problem` says why (tova-pdf's own message is on
// standard error already), or stays empty when only the spooler is
// missing.
std::unique_ptr<OutputDevice> open_printer(const PdfJob& pdf_job,
                                           std::string& problem);

}  // namespace tova
