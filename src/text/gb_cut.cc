/*
 * Counts the run of high bytes back from the cut; its parity tells whether the last byte taken
 * still lacks its second half.
 */
#include "text/gb_cut.h"

namespace tova {

size_t whole_character_length(const char* text, size_t n,
                              unsigned char last_byte_threshold) {
  if (n == 0) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  if (bytes[n - 1] < last_byte_threshold) return n;
  size_t run = 1;
  for (size_t i = n - 1; i > 0 && bytes[i - 1] >= 0xA1 && run < n; --i) ++run;
  return run % 2 == 1 ? n - 1 : n;
}

}  // namespace tova
