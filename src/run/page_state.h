// Where the report stands on the current page, and what the operator asked.
#pragma once

#include <cstdint>

namespace tova {

// The last key when none has been seen, or the one seen is forgotten.
inline constexpr unsigned char kNoKey = '0';

struct PageState {
  uint16_t line_on_page = 0;
  uint16_t page_started = 1;        // no table row on this page yet
  unsigned char last_key = kNoKey;  // last key seen, upper-cased
  uint8_t stop_requested = 0;       // the operator pressed S
  // A page that the run prints has begun: false to the end when a range of
  // pages (RunSettings::pages) holds none of the report's.
  bool printed_a_page = false;
};

}  // namespace tova
