// One line of a multi-dimensional report: a template line copied into the
// work line with its placeholders filled from the records of the current
// group.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "report/multi_continuations.h"
#include "report/report_records.h"

namespace tova {

struct RunSettings;

struct MultiReportState {
  uint16_t base_record = 0;
  // The record whose values the field buffers hold; none before the first
  // load, so that a first target of record 0 still gets its blank values.
  std::optional<uint16_t> loaded_record;
  MultiContinuations continuations;  // of the current group
};

// Copies `line` into the work line (zero-filled behind it) and fills its
// placeholders in place: the print date, the page label and the group's
// values.  Nothing is written outside the work line, and its last byte stays
// zero.
void fill_multi_line(ReportRecords& records, const RunSettings& settings,
                     MultiReportState& state, std::string_view line);

}  // namespace tova
