// The lines by which TOVA's paging ends a page in a report (printer/
// paging.cc writes them): the page-end line "^^", which may stand behind the
// left margin, and the gap line of one blank.  A gap line alone is a line
// fed; a run of them (the gap between two sheets, or what fills a page up
// to its length) ends the page.  tova-pdf and tova-view find pages by these
// rules, so that both count the same pages.
#pragma once

#include <cstddef>
#include <string_view>

namespace tova {

// The two lines as the paging writes them, without their CR LF.
inline constexpr std::string_view kPageEndLine = "^^";
inline constexpr std::string_view kGapLine = " ";

// Gap lines in a row that end a page.
inline constexpr size_t kGapLinesOfAPageEnd = 2;

// `line` (without its CR LF) is the page-end line with nothing but blanks
// around it.
inline bool is_page_end_line(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1) == kPageEndLine;
}

// `line` (without its CR LF) is the gap line: no report line looks so,
// since the line writer drops trailing blanks.
inline bool is_gap_line(std::string_view line) {
  return line == kGapLine;
}

}  // namespace tova
