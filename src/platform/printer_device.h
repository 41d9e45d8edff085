// The printer: the DOS device names PRN and LPT1..LPT9 stand for the
// system's print spooler.  By default (TOVA_PRINT_AS unset or "raw") it is
// `lp -s -o raw`, which gets the report bytes on its standard input and
// passes them to the printer untouched.  With TOVA_PRINT_AS=pdf each job
// goes through `tova-pdf - -` (found beside the running program, else on
// PATH) and reaches `lp -s` as a PDF, which the queue's own filters and
// driver print.  Each job is started by its first byte and ended by
// end_job, so the pages before an operator pause are printed while the
// operator changes the paper, and no empty job is ever sent.  The spooler
// reads a whole job before it prints, so the bytes go to it in blocks of
// 256 KiB, not line by line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/output_device.h"

namespace tova {

// PRN or LPT1..LPT9 in any letter case, alone or with an extension.
bool is_printer_name(std::string_view name);

// The printer as an output device, or nullptr when `lp` (or for PDF jobs
// `tova-pdf`) is not found, or TOVA_PRINT_AS holds another value than
// "raw" or "pdf"; then `problem` says why, or stays empty when only the
// spooler is missing.
std::unique_ptr<OutputDevice> open_printer(std::string& problem);

}  // namespace tova
