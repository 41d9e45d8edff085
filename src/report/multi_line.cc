#include "report/multi_line.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "dbf/table.h"
#include "report/multi_placeholder.h"
#include "report/page_label.h"
#include "run/field_catalog.h"
#include "run/run_settings.h"
#include "text/gb_chars.h"
#include "text/numbers.h"
#include "text/short_copy.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// A placeholder at the end of a line gets a slot this wide.
constexpr size_t kEndSlotWidth = 68;
// The furthest place a line can end: the work line's last byte.
constexpr size_t kLastEnd = kWorkLineSize - 1;
// A value is cut before its last byte only when that byte is a GB2312 one.
constexpr unsigned char kFirstHighByte = 0xA1;

// The record a placeholder points at.  One before record 1 or beyond the
// largest record number has no record and no number.
struct Target {
  uint32_t record = 0;
  bool numbered = true;
};

Target target_of(uint32_t base_record, int32_t offset) {
  const int64_t target = int64_t{base_record} + offset;
  if ((offset < 0 && target < 1) || target > UINT32_MAX) return {0, false};
  return {static_cast<uint32_t>(target), true};
}

// Brings the target's values into the field buffers unless they are there.
void load_target(ReportRecords& records, MultiReportState& state,
                 uint32_t record) {
  if (state.loaded_record == record) return;
  load_record(records.table, records.catalog, record);
  state.loaded_record = record;
}

// Puts the date or the page label over the line from `at` on; a text that
// runs past the line's end ends the line behind it.  Returns where the scan
// goes on.
size_t put_text(WorkLine& work_line, size_t at, size_t line_length,
                std::string_view text) {
  overwrite(work_line, at, text);
  const size_t end = at + text.size();
  if (end > line_length && end < kWorkLineSize) work_line[end] = '\0';
  return end;
}

// The slot of the placeholder at `at` in `text`: the placeholder text and
// the blanks behind it, or 68 bytes when the text ends behind those (the line
// then ends behind the slot, and never beyond the work line).
void plan_slot(std::string_view text, MultiLinePlan::Star& star) {
  size_t end = star.at + star.placeholder.length;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end < text.size()) {
    star.slot_width = end - star.at;
    return;
  }
  star.slot_width = std::min(kEndSlotWidth, kLastEnd - star.at);
  star.ends_line = true;
}

void put_record_number(std::span<char> slot, const Target& target) {
  if (!target.numbered) return;
  const Decimal number(target.record);
  const std::string_view digits = number.text();
  std::copy_n(digits.begin(), std::min(digits.size(), slot.size()),
              slot.begin());
}

// Copies the part of the field's value that this slot shows: the rest of
// the value when it fits, else as much as fits in whole characters, with the
// place to go on kept for the next slot of the same placeholder.
void put_field_value(const FieldCatalog& catalog, MultiReportState& state,
                     std::span<char> slot, const MultiPlaceholder& ph) {
  if (ph.field > catalog.field_count()) return;
  const Field& field = catalog.fields[ph.field - 1u];
  const std::string_view value(
      field.value.data(), std::min<size_t>(field.width, field.value.size()));
  const int32_t key = MultiContinuations::key(ph.offset, ph.field);
  const uint16_t start = state.continuations.resume_at(key);
  // resume_at counts from 1.
  const size_t from = start > 0 ? start - 1u : 0;
  const std::string_view rest =
      from < value.size() ? value.substr(from) : std::string_view{};
  if (rest.size() <= slot.size()) {
    copy_short(slot.data(), rest.data(), rest.size());
    state.continuations.finish(key);
    return;
  }
  const size_t taken =
      whole_character_length(rest.data(), slot.size(), kFirstHighByte);
  copy_short(slot.data(), rest.data(), taken);
  state.continuations.stop_at(key, static_cast<uint16_t>(start + taken));
}

// Blanks the slot of the field placeholder and fills it.  Returns where the
// scan goes on.
size_t fill_field_slot(ReportRecords& records, MultiReportState& state,
                       const MultiLinePlan::Star& star) {
  const std::span<char> slot(records.work_line.data() + star.at,
                             star.slot_width);
  const size_t end = star.at + star.slot_width;
  if (star.ends_line) records.work_line[end] = '\0';
  blank_short(slot.data(), slot.size());
  state.reach.reached(end + 1);
  const Target target = target_of(state.base_record, star.placeholder.offset);
  load_target(records, state, target.record);
  if (star.placeholder.field == 0) {
    put_record_number(slot, target);
  } else {
    put_field_value(records.catalog, state, slot, star.placeholder);
  }
  return end;
}

}  // namespace

MultiLinePlan plan_multi_line(std::string_view line, uint16_t highest_field) {
  MultiLinePlan plan;
  // Template lines hold no zero byte; a line cut at one stays terminated.
  plan.text = line.substr(0, std::min(line.find('\0'), kLineReadLimit));
  plan.line_ends = line_ends_in(plan.text);
  const char* text = plan.text.c_str();
  for (size_t at = plan.text.find('*'); at != std::string::npos;
       at = plan.text.find('*', at + 1)) {
    MultiLinePlan::Star star;
    star.at = at;
    star.placeholder = read_multi_placeholder(text + at, highest_field);
    if (star.placeholder.kind == MultiPlaceholder::Kind::kField) {
      plan_slot(plan.text, star);
    }
    plan.stars.push_back(star);
  }
  return plan;
}

// The scan goes from "*" to "*" as the line is filled: what a date, a label
// or a slot covers is not looked at again.  Everything behind the scan is
// still the template's text, so the plan made from it holds.
//
// The line's length follows from what ended it: the template's text, a
// date or label that ran past it (at most to the work line's last byte,
// which stays zero), or the slot that ends the line.  Values, numbers and
// texts hold no zero byte, so nothing else ends the line sooner.
size_t fill_multi_line(ReportRecords& records, const RunSettings& settings,
                       MultiReportState& state, const MultiLinePlan& plan) {
  WorkLine& work_line = records.work_line;
  const size_t length = state.reach.start_line(work_line, plan.text);
  size_t line_end = length;
  size_t scan = 0;
  for (const MultiLinePlan::Star& star : plan.stars) {
    if (scan + 1 >= length) break;
    if (star.at < scan) continue;
    switch (star.placeholder.kind) {
      case MultiPlaceholder::Kind::kText:
        scan = star.at + 1;
        break;
      case MultiPlaceholder::Kind::kDate:
        scan = put_text(work_line, star.at, length, print_date_text(settings));
        if (scan > length) line_end = std::min(scan, kLastEnd);
        break;
      case MultiPlaceholder::Kind::kPageLabel:
        scan = put_text(work_line, star.at, length,
                        page_label(settings.page_number));
        if (scan > length) line_end = std::min(scan, kLastEnd);
        break;
      case MultiPlaceholder::Kind::kField:
        scan = fill_field_slot(records, state, star);
        if (star.ends_line) line_end = scan;
        break;
    }
    state.reach.reached(scan + 1);
  }
  return line_end;
}

size_t fill_multi_line(ReportRecords& records, const RunSettings& settings,
                       MultiReportState& state, std::string_view line) {
  return fill_multi_line(
      records, settings, state,
      plan_multi_line(
          line, highest_placeholder_field(records.catalog.fields.size())));
}

}  // namespace tova
