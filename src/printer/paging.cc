#include "printer/paging.h"

#include "app/run.h"
#include "app/run_end.h"
#include "text/console_text.h"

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

constexpr char kGapLine[] = " \n";
constexpr char kPageBreakLine[] = "^^\n";

void write_gap_lines(Run& run) {
  for (uint16_t i = 0; i < run.settings.page_gap; ++i) {
    run.text_file.write(kGapLine);
  }
}

// Waits for Q or C.  Keys typed ahead, the S that asked for the pause among
// them, are taken and passed over.  No key can come any more at the end of
// input, which ends the run as Q does.
void wait_for_quit_or_continue(Run& run) {
  for (;;) {
    const auto key = read_key_or_end(run);
    if (!key) end_run(run, exit_code::kDone);
    run.page.last_key = *key;
    if (*key == 'Q') end_run(run, exit_code::kDone);
    if (*key == 'C') return;
  }
}

// The pages so far go to the printer before the operator changes the paper.
void pause_for_operator(Run& run) {
  run.page.stop_requested = 0;
  run.text_file.end_job();
  print_line(run, kChangePaper);
  print_line(run, kQuitOrContinue);
  wait_for_quit_or_continue(run);
  show_pause_hint(run);
}

}  // namespace

void start_new_page(Run& run) {
  run.page.page_started = 1;
  ++run.settings.page_number;
  run.page.line_on_page = 0;
  end_page(run);
}

void end_page(Run& run) {
  const RunSettings& s = run.settings;
  if (!s.printer_mode) {
    if (s.page_gap >= 2) {
      write_gap_lines(run);
    } else {
      run.text_file.write(kPageBreakLine);
    }
  } else if (s.page_gap == 1 || run.page.stop_requested != 0) {
    pause_for_operator(run);
  } else {
    write_gap_lines(run);
  }
}

void show_pause_hint(Run& run) {
  if (run.settings.printer_mode) print_line(run, kPauseHint);
}

}  // namespace tova
