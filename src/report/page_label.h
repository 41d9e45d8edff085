// The texts that the "*^" and "*#" placeholders stand for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_settings.h"

namespace tova {

// "第 ", the page number as a signed decimal, " 页".
std::string page_label(uint16_t page_number);

// The 14 bytes of the print date.
inline std::string_view print_date_text(const RunSettings& settings) {
  return {settings.print_date.data(), settings.print_date.size() - 1};
}

}  // namespace tova
