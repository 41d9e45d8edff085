// The run's parameters, filled from the command line and the parameter file.
// Record numbers (/B=, /E=, /ST=) are 32-bit, compared and shown unsigned;
// the page number is 32-bit, shown signed; the other numbers are 16-bit
// words: compared unsigned, shown to the operator signed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "run/page_range.h"

namespace tova {

// "1991年07月19日": the print date before the parameter file sets it.
inline constexpr char kStartPrintDate[] =
    "1991\xC4\xEA"
    "07\xD4\xC2"
    "19\xC8\xD5";

// The report's layout: /TP=2 asks for the two-dimensional report, any other
// value for the multi-dimensional one.
enum class ReportType : uint8_t { kTwoDimensional, kMultiDimensional };

inline ReportType report_type_of(uint16_t tp_value) {
  return tp_value == 2 ? ReportType::kTwoDimensional
                       : ReportType::kMultiDimensional;
}

struct RunSettings {
  // The longest name of a file the run takes (parameter file, table, sample
  // table, output), folders included; a longer one is refused.
  static constexpr size_t kNameLimit = 255;
  static bool name_fits(std::string_view name) {
    return name.size() <= kNameLimit;
  }

  std::string param_name = "TOVA";
  std::string database_name;
  std::string sample_name;
  std::string output_name;
  // Before a /TP= option is read the word is 0: the multi-dimensional
  // report.
  ReportType report_type = ReportType::kMultiDimensional;
  uint32_t first_record = 0;
  uint32_t last_record = 0;
  uint16_t page_length = 0;
  uint16_t uncompressed = 0;
  uint32_t step = 0;
  uint16_t left_margin = 0;
  uint16_t page_gap = 0;
  // Advances by one a page and wraps round, shown as a signed number.
  uint32_t page_number = 0;
  // Bytes 0..3 year, 4..5 "年", 6..7 month, 8..9 "月", 10..11 day,
  // 12..13 "日", 14 zero.
  std::array<char, 15> print_date = [] {
    std::array<char, 15> date{};
    for (size_t i = 0; i < date.size(); ++i) date[i] = kStartPrintDate[i];
    return date;
  }();
  bool printer_mode = false;
  bool template_in_param_file = false;
  // The pages printed (tova --pages=), by the numbers of their page label;
  // every page without a range.  The report is laid out whole all the same.
  std::optional<PageRange> pages;

  bool is_two_dimensional() const {
    return report_type == ReportType::kTwoDimensional;
  }
};

}  // namespace tova
