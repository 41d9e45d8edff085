// The printer: the DOS device names PRN and LPT1..LPT9 stand for the
// system's print spooler.
#pragma once

#include <memory>
#include <string_view>

#include "platform/output_device.h"

namespace tova {

// PRN or LPT1..LPT9 in any letter case, alone or with an extension.
bool is_printer_name(std::string_view name);

// The printer as an output device, or nullptr when it cannot be opened.
std::unique_ptr<OutputDevice> open_printer();

}  // namespace tova
