#include "report/multi_dimensional.h"

#include <algorithm>
#include <cstdint>

#include "app/run.h"
#include "app/run_end.h"
#include "printer/line_writer.h"
#include "printer/paging.h"
#include "report/multi_line.h"

namespace tova {
namespace {

// "记录跳转步长 /ST 不能为 0"
constexpr char kZeroStep[] =
    "\xBC\xC7\xC2\xBC\xCC\xF8\xD7\xAA\xB2\xBD\xB3\xA4 /ST "
    "\xB2\xBB\xC4\xDC\xCE\xAA 0";

// Prints the whole template once, for the group of state.base_record.
void print_group(Run& run, MultiReportState& state) {
  state.continuations.clear();
  const TemplateLines& templ = run.templ;
  const size_t end =
      std::min(templ.lines.size(), static_cast<size_t>(templ.line_count));
  for (size_t j = static_cast<size_t>(templ.first_template_line); j < end;
       ++j) {
    fill_multi_line(run, state, templ.lines[j]);
    write_line(run, run.work_line);
  }
}

}  // namespace

void check_multi_dimensional_settings(Run& run) {
  if (run.settings.step == 0) {
    end_run(run, exit_code::kBadSetting, kZeroStep);
  }
}

void print_multi_dimensional_report(Run& run) {
  const RunSettings& s = run.settings;
  check_multi_dimensional_settings(run);

  MultiReportState state;
  state.base_record = s.first_record;
  for (;;) {
    print_group(run, state);
    // Counted past 16 bits, so that the last record numbers end the report
    // instead of starting it again from record 0.
    const uint32_t next = uint32_t{state.base_record} + s.step;
    if (next > s.last_record) return;
    state.base_record = static_cast<uint16_t>(next);
    start_new_page(run);
  }
}

}  // namespace tova
