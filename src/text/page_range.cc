/*
 * Converts between the text of a page range and its two numbers. Parsing splits the text at its
 * first dash and has page_number check each side, while a side left empty beside a dash takes the
 * lowest or the highest page. Printing leaves out an end that parsing would fill in again.
 */
#include "text/page_range.h"

#include <algorithm>
#include <charconv>

#include "text/ascii.h"
#include "text/shown_bytes.h"

namespace tova {
namespace {

// What a message shows of a range it refuses, at most.
constexpr size_t kShownText = 40;

// A page number of digits alone, up to kHighest.  from_chars would take a
// leading '-' too, so every byte is looked at first.
std::optional<int64_t> page_number(std::string_view digits) {
  // Ten digits are as many as 2147483647 has and fit an int64_t, so the check against kHighest
  // sees the true value. Leading zeros count too: 00000000007 is refused.
  if (digits.empty() || digits.size() > 10 ||
      !std::all_of(digits.begin(), digits.end(), is_digit)) {
    return std::nullopt;
  }
  int64_t value = 0;
  const auto [end, problem] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (problem != std::errc() || end != digits.data() + digits.size() ||
      value > PageRange::kHighest) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string page_range_text(const PageRange& range) {
  const std::string first = std::to_string(range.first);
  const std::string last = std::to_string(range.last);
  if (range.first == range.last) return first;
  // The full range keeps its 0 and comes out as "0-", since parse_page_range refuses a dash alone.
  if (range.first == 0 && range.last < PageRange::kHighest) return "-" + last;
  return first + "-" + (range.last < PageRange::kHighest ? last : "");
}

std::optional<PageRange> parse_page_range(std::string_view text,
                                          std::string& error) {
  PageRange range;
  const size_t dash = text.find('-');
  // Without a dash the whole text is both ends, so "7" gives 7 to 7. In "3-5-7" the second side is
  // "5-7", refused for its dash.
  const std::string_view from = text.substr(0, dash);
  const std::string_view to =
      dash == std::string_view::npos ? from : text.substr(dash + 1);
  const bool open_start = dash != std::string_view::npos && from.empty();
  const bool open_end = dash != std::string_view::npos && to.empty();
  const auto first = open_start ? std::optional<int64_t>(0) : page_number(from);
  const auto last =
      open_end ? std::optional<int64_t>(PageRange::kHighest) : page_number(to);
  if (!first || !last || (open_start && open_end)) {
    error =
        "a range of pages is FIRST-LAST, FIRST- or -LAST in page numbers "
        "of 0 to 2147483647 (such as 3-5 or 1500-), not " +
        shown_ascii(text, kShownText);
    return std::nullopt;
  }
  if (*first > *last) {
    error = "the range of pages " + shown_ascii(text, kShownText) +
            " ends before it begins";
    return std::nullopt;
  }
  range.first = *first;
  range.last = *last;
  return range;
}

}  // namespace tova
