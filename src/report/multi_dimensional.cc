/*
 * Prints one copy of the template per record group. The template lines are parsed once into plans;
 * each group then fills every plan into the shared work line and hands it to the output. One state
 * object carries the base record, the loaded record and the cut-off values from line to line.
 */
#include "report/multi_dimensional.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "printer/report_output.h"
#include "report/multi_line.h"
#include "report/multi_placeholder.h"
#include "run/field_catalog.h"
#include "run/run_end.h"
#include "run/run_settings.h"
#include "run/template_lines.h"

namespace tova {
namespace {

// "记录跳转步长 /ST 不能为 0"
constexpr char kZeroStep[] =
    "\xBC\xC7\xC2\xBC\xCC\xF8\xD7\xAA\xB2\xBD\xB3\xA4 /ST "
    "\xB2\xBB\xC4\xDC\xCE\xAA 0";

// Prints the whole template once, for the group of state.base_record.
void print_group(ReportOutput& output, ReportRecords& records,
                 MultiReportState& state,
                 const std::vector<MultiLinePlan>& plans) {
  // Keys hold offsets from the base record, so a leftover position would make the next group's
  // value start in its middle.
  state.continuations.clear();
  for (const MultiLinePlan& plan : plans) {
    const size_t length =
        fill_multi_line(records, output.settings(), state, plan);
    state.reach.reached(
        output.write_line(records.work_line, length, plan.line_ends));
  }
}

// The template's lines, each read once for all groups.
std::vector<MultiLinePlan> plan_template(const TemplateLines& templ,
                                         const FieldCatalog& catalog) {
  const uint16_t highest_field =
      highest_placeholder_field(catalog.fields.size());
  // The smaller bound keeps the index inside the stored lines, whatever line_count says.
  const size_t end =
      std::min(templ.lines.size(), static_cast<size_t>(templ.line_count));
  std::vector<MultiLinePlan> plans;
  for (size_t j = static_cast<size_t>(templ.first_template_line); j < end;
       ++j) {
    plans.push_back(plan_multi_line(templ.lines[j], highest_field));
  }
  return plans;
}

}  // namespace

void check_multi_dimensional_settings(const RunSettings& settings) {
  if (settings.step == 0) {
    end_run(exit_code::kBadSetting, kZeroStep);
  }
}

void print_multi_dimensional_report(ReportOutput& output,
                                    ReportRecords records) {
  const RunSettings& s = output.settings();
  check_multi_dimensional_settings(s);

  const std::vector<MultiLinePlan> plans =
      plan_template(records.templ, records.catalog);
  MultiReportState state;
  state.base_record = s.first_record;
  for (;;) {
    print_group(output, records, state, plans);
    // Counted past 32 bits, so that the last record numbers end the report
    // instead of starting it again from record 0.
    const uint64_t next = uint64_t{state.base_record} + s.step;
    // With first 1, step 3 and last 7, groups start at 1, 4 and 7; 10 ends the loop. Only the base
    // is compared, so offsets may reach past last_record.
    if (next > s.last_record) return;
    state.base_record = static_cast<uint32_t>(next);
    // Raises the page number before the next group's page labels are filled.
    output.start_new_page();
  }
}

}  // namespace tova
