#include "view/report_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/dos_text.h"
#include "text/gb_chars.h"
#include "text/numbers.h"

namespace tova {
namespace {

constexpr size_t kNarrowestRule = 40;
constexpr size_t kTabStop = 8;

struct ViewLine {
  bool page_end;
  std::string text;  // the shown text, or the rule's label
};

// A line that holds nothing but the page-break escape, as the paging writes
// it and as a sample table's own "^^" line comes out in a file run.
bool is_page_end(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  const size_t last = line.find_last_not_of(' ');
  return first != std::string_view::npos &&
         line.substr(first, last - first + 1) == "^^";
}

void append_visible_byte(unsigned char byte, std::string& shown) {
  shown += '<';
  shown += hex_digits(byte);
  shown += '>';
}

bool is_control(unsigned char byte) {
  return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

// The line's characters as they are, every other byte written out.
std::string visible_line(std::string_view line) {
  std::string shown;
  while (!line.empty()) {
    const GbChar c = gb_char_at(line);
    const bool whole = c.shape == GbShape::kDoubleByte ||
                       c.shape == GbShape::kFourByte ||
                       (c.shape == GbShape::kAscii &&
                        !is_control(static_cast<unsigned char>(line[0])));
    if (whole) {
      shown.append(line.substr(0, c.length));
    } else {
      for (size_t i = 0; i < c.length; ++i) {
        append_visible_byte(static_cast<unsigned char>(line[i]), shown);
      }
    }
    line.remove_prefix(c.length);
  }
  return shown;
}

// Columns on paper: one a byte, a tab to the next tab stop.
size_t paper_columns(std::string_view text) {
  size_t columns = 0;
  for (char c : text) {
    columns = c == '\t' ? (columns / kTabStop + 1) * kTabStop : columns + 1;
  }
  return columns;
}

std::vector<ViewLine> view_lines(std::string_view report) {
  std::vector<ViewLine> lines;
  int page = 1;
  while (!report.empty()) {
    const size_t end = std::min(report.find('\n'), report.size());
    std::string_view line = report.substr(0, end);
    report.remove_prefix(std::min(end + 1, report.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (is_page_end(line)) {
      lines.push_back({true, "page " + std::to_string(page++)});
    } else {
      lines.push_back({false, visible_line(line)});
    }
  }
  return lines;
}

// The last rule: the page it closes, when anything stands after the last
// page end, and whether the run wrote its end mark.
std::string closing_label(const std::vector<ViewLine>& lines, bool ended) {
  std::string label =
      ended ? "end of report" : "no end mark: the run stopped early";
  if (!lines.empty() && !lines.back().page_end) {
    const auto pages =
        std::count_if(lines.begin(), lines.end(),
                      [](const ViewLine& l) { return l.page_end; });
    label = "page " + std::to_string(pages + 1) + ", " + label;
  }
  return label;
}

std::string rule(std::string_view label, size_t width) {
  std::string line = "---- ";
  line.append(label);
  line += ' ';
  line.append(std::max<size_t>(width, line.size() + 4) - line.size(), '-');
  line += '\n';
  return line;
}

}  // namespace

std::string report_screen_text(std::string_view report) {
  const bool ended = !report.empty() && report.back() == kEndOfFileByte;
  if (ended) report.remove_suffix(1);
  const std::vector<ViewLine> lines = view_lines(report);
  size_t width = kNarrowestRule;
  for (const ViewLine& line : lines) {
    if (!line.page_end) width = std::max(width, paper_columns(line.text));
  }
  std::string screen;
  for (const ViewLine& line : lines) {
    if (line.page_end) {
      screen += rule(line.text, width);
    } else {
      screen += line.text;
      screen += '\n';
    }
  }
  screen += rule(closing_label(lines, ended), width);
  return screen;
}

}  // namespace tova
