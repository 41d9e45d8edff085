// The texts that the "*^" and "*#" placeholders stand for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "run/run_settings.h"

namespace tova {

// "第 ", the page number as a signed decimal, " 页", held in place.
class PageLabel {
 public:
  explicit PageLabel(uint32_t page_number);
  operator std::string_view() const { return {bytes_.data(), length_}; }

 private:
  std::array<char, 17> bytes_{};  // 3 + "-2147483648" + 3
  size_t length_ = 0;
};

inline PageLabel page_label(uint32_t page_number) {
  return PageLabel(page_number);
}

// The 14 bytes of the print date.
inline std::string_view print_date_text(const RunSettings& settings) {
  return {settings.print_date.data(), settings.print_date.size() - 1};
}

}  // namespace tova
