// A report file as its reader wants to see it on a screen: the lines as they
// would come out on paper, every page end drawn as a rule with the number of
// the page it ends, and nothing that a terminal would act on instead of
// showing.
#pragma once

#include <string>
#include <string_view>

namespace tova {

// The report's bytes (GB2312 text with CR LF line ends, "^^" page-end lines,
// gap lines, the closing 0x1A byte, and in printer-mode output the printer's
// control bytes) as GB2312 screen text: LF line ends, a rule for every page
// end (pages counted from 1), control bytes and bytes that begin no
// character written out as "<1B>", and a last rule that says whether the
// report ended with its end mark.
std::string report_screen_text(std::string_view report);

}  // namespace tova
