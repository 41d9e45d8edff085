// Whether a line's text may hold a LF of its own, which the text stream
// turns into CR LF as it goes.  A stream must look for one in every line it
// is given unless the caller knows: values, numbers, dates and page labels
// never hold one, so a report line can hold one only where the template
// line it is made from does, which the reports find out once per template
// line rather than at every line they print.
#pragma once

#include <string_view>

namespace tova {

enum class LineEnds : bool { kMayBeInside, kNoneInside };

inline LineEnds line_ends_in(std::string_view text) {
  return text.find('\n') == std::string_view::npos ? LineEnds::kNoneInside
                                                   : LineEnds::kMayBeInside;
}

}  // namespace tova
