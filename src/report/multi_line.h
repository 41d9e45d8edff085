// One line of a multi-dimensional report: a template line copied into the
// work line with its placeholders filled from the records of the current
// group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_ends.h"
#include "report/multi_continuations.h"
#include "report/multi_placeholder.h"
#include "report/report_records.h"
#include "report/work_line_reach.h"

namespace tova {

struct RunSettings;

struct MultiReportState {
  uint32_t base_record = 0;
  // The record whose values the field buffers hold; none before the first
  // load, so that a first target of record 0 still gets its blank values.
  std::optional<uint32_t> loaded_record;
  MultiContinuations continuations;  // of the current group
  WorkLineReach reach;               // of the lines filled so far
};

// A template line read once for the whole report: its text as it goes into
// the work line and its placeholders with their slots, so that printing it
// for every group only fills the slots in.
struct MultiLinePlan {
  struct Star {
    size_t at = 0;  // where the "*" stands
    MultiPlaceholder placeholder;
    // For a field placeholder: its slot, and whether that is the 68-byte
    // slot that ends the line.
    size_t slot_width = 0;
    bool ends_line = false;
  };
  std::string text;
  std::vector<Star> stars;  // every "*" of the text, in order
  // Filled in, the line holds a LF only where its text does.
  LineEnds line_ends = LineEnds::kMayBeInside;
};

// Plans `line` for a table whose placeholders go up to field number
// `highest_field` (highest_placeholder_field).
MultiLinePlan plan_multi_line(std::string_view line, uint16_t highest_field);

// Copies the planned line into the work line (zero-filled behind it) and
// fills its placeholders in place: the print date, the page label and the
// group's values.  Nothing is written outside the work line, and its last
// byte stays zero.  Returns the filled line's length: no zero byte stands
// before it and one at it, so that write_line need not look for it.
size_t fill_multi_line(ReportRecords& records, const RunSettings& settings,
                       MultiReportState& state, const MultiLinePlan& plan);

// Plans `line` and fills it.
size_t fill_multi_line(ReportRecords& records, const RunSettings& settings,
                       MultiReportState& state, std::string_view line);

}  // namespace tova
