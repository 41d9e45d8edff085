// Page changes and page ends: gap lines, the "^^" page-break line, or the
// operator pause of a printer run.
#pragma once

namespace tova {

struct Run;

// Marks a new page (page_started, page_number + 1, line_on_page 0), then
// ends the page before it with end_page.
void start_new_page(Run& run);

// What happens between two pages; may end the run (Q at the pause).
void end_page(Run& run);

// In printer mode: tells the operator that S pauses printing.
void show_pause_hint(Run& run);

}  // namespace tova
