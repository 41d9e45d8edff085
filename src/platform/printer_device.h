// The printer: the DOS device names PRN and LPT1..LPT9 stand for the
// system's print spooler, `lp -s -o raw`, which gets the report bytes on its
// standard input.  Each job is started by its first byte and ended by
// end_job, so the pages before an operator pause are printed while the
// operator changes the paper, and no empty job is ever sent.
#pragma once

#include <memory>
#include <string_view>

#include "platform/output_device.h"

namespace tova {

// PRN or LPT1..LPT9 in any letter case, alone or with an extension.
bool is_printer_name(std::string_view name);

// The printer as an output device, or nullptr when `lp` is not found on
// PATH.
std::unique_ptr<OutputDevice> open_printer();

}  // namespace tova
