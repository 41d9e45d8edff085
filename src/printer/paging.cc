// The paging of ReportOutput: what happens between two pages.
//
// A page ends in one of three ways, chosen by the output's mode and /PM:
//
//   file output                /PM of 2 and more  ->  /PM gap lines
//   file output                /PM of 0 or 1      ->  the page-break line "^^"
//   printer, no pause asked    /PM of 0, 2 or more ->  /PM gap lines
//   printer, /PM of 1, or S    pressed            ->  the operator pause
//
// At the pause the pages so far go to the printer, the operator is told to
// change the paper, and the run waits for C (go on) or Q (quit).
//
// A printer that draws its sheets from the bytes (a PDF of them) sees no
// page end where the paper simply runs on (/PM=0): there the page-end line
// "^^" marks it, so that every page of the report is a sheet of its own.
//
// With a range of pages (tova --pages=) the pages outside it are laid out
// as ever and nothing of them is written; a page end is written, and a
// pause made, only between two pages of the range.
#include <cstdint>
#include <string_view>

#include "platform/console_io.h"
#include "platform/text_file.h"
#include "printer/report_output.h"
#include "run/page_state.h"
#include "run/run_end.h"
#include "run/run_settings.h"
#include "text/numbers.h"
#include "text/report_lines.h"

namespace tova {
namespace {

// "\n打印过程中可用 S 键暂停.....\n"
constexpr char kPauseHint[] =
    "\n\xB4\xF2\xD3\xA1\xB9\xFD\xB3\xCC\xD6\xD0\xBF\xC9\xD3\xC3 S "
    "\xBC\xFC\xD4\xDD\xCD\xA3.....\n";
// "请注意分页 Hand the paper,please !"
constexpr char kChangePaper[] =
    "\xC7\xEB\xD7\xA2\xD2\xE2\xB7\xD6\xD2\xB3 Hand the paper,please !";
// "Q--终止打印 Quit    C--继续 Continue"
constexpr char kQuitOrContinue[] =
    "Q--\xD6\xD5\xD6\xB9\xB4\xF2\xD3\xA1 Quit    C--\xBC\xCC\xD0\xF8 Continue";

enum class PageEnd { kGapLines, kBreakLine, kPause };

// A page-end or gap line (text/report_lines.h), with its CR LF.
void write_paging_line(TextFile& stream, std::string_view line) {
  stream.write_line(0, line, LineEnds::kNoneInside);
}

// `draws_sheets`: the printer draws its sheets from the bytes, so that the
// paper running on (/PM=0) needs the page-end line to end a sheet.  The
// operator's pause comes before it.
PageEnd page_end_of(const RunSettings& s, const PageState& page,
                    bool draws_sheets) {
  if (!s.printer_mode) {
    return s.page_gap >= 2 ? PageEnd::kGapLines : PageEnd::kBreakLine;
  }
  if (s.page_gap == 1 || page.stop_requested != 0) return PageEnd::kPause;
  if (s.page_gap == 0 && draws_sheets) return PageEnd::kBreakLine;
  return PageEnd::kGapLines;
}

}  // namespace

bool ReportOutput::prints_this_page() {
  if (settings_.pages &&
      !settings_.pages->holds(as_signed(settings_.page_number))) {
    return false;
  }
  page_.printed_a_page = true;
  return true;
}

void ReportOutput::write_bytes(std::string_view bytes) {
  stream_.write(bytes);
}

void ReportOutput::show_pause_hint() {
  if (settings_.printer_mode) print_line(console_, kPauseHint);
}

void ReportOutput::take_stop_key(uint16_t last_line) {
  if (page_.last_key != 'S') return;
  page_.line_on_page = last_line;
  page_.stop_requested = 1;
}

void ReportOutput::fill_page() {
  if (settings_.page_gap <= 1) return;
  const bool printed = prints_this_page();
  while (page_.line_on_page < settings_.page_length) {
    if (printed) write_paging_line(stream_, kGapLine);
    ++page_.line_on_page;
  }
}

void ReportOutput::start_new_page() {
  const bool after_a_printed_page = prints_this_page();
  page_.page_started = 1;
  ++settings_.page_number;
  page_.line_on_page = 0;
  if (after_a_printed_page) end_page();
}

void ReportOutput::end_page() {
  if (!prints_this_page()) return;
  switch (page_end_of(settings_, page_, stream_.draws_sheets())) {
    case PageEnd::kGapLines:
      write_gap_lines();
      break;
    case PageEnd::kBreakLine:
      write_paging_line(stream_, kPageEndLine);
      break;
    case PageEnd::kPause:
      pause_for_operator();
      break;
  }
}

void ReportOutput::write_gap_lines() {
  for (uint16_t i = 0; i < settings_.page_gap; ++i) {
    write_paging_line(stream_, kGapLine);
  }
}

// The pages so far go to the printer before the operator changes the paper.
void ReportOutput::pause_for_operator() {
  page_.stop_requested = 0;
  stream_.end_job();
  print_line(console_, kChangePaper);
  print_line(console_, kQuitOrContinue);
  wait_for_quit_or_continue();
  show_pause_hint();
}

// Waits for Q or C.  Keys typed ahead, the S that asked for the pause among
// them, are taken and passed over.  No key can come any more at the end of
// input, which ends the run as Q does.
void ReportOutput::wait_for_quit_or_continue() {
  for (;;) {
    const auto key = read_key_or_end(input_);
    if (!key) end_run(exit_code::kDone);
    page_.last_key = *key;
    if (*key == 'Q') end_run(exit_code::kDone);
    if (*key == 'C') return;
  }
}

}  // namespace tova
