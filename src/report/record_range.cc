#include "report/record_range.h"

#include <algorithm>

#include "run/run_settings.h"

namespace tova {

uint32_t last_record_printed(uint32_t asked, uint32_t record_count,
                             uint64_t held) {
  if (asked == 0) asked = record_count;
  const auto table_end =
      static_cast<uint32_t>(std::min<uint64_t>(record_count, held));
  return std::min(asked, std::max(kBlankRowsReach, table_end));
}

void settle_record_range(RunSettings& settings, uint32_t record_count,
                         uint64_t held) {
  settings.last_record =
      last_record_printed(settings.last_record, record_count, held);
}

// The two-dimensional report prints every record of the range, from record 1
// when /B=0; the multi-dimensional one the groups first_record, first_record
// + step, ... up to last_record.
BlankRecords blank_records_printed(const RunSettings& settings,
                                   uint32_t record_count) {
  const uint64_t first = settings.first_record;
  const uint64_t last = settings.last_record;
  const uint64_t past_end = uint64_t{record_count} + 1;
  if (last < past_end || first > last) return {};
  uint64_t from = std::max(first, past_end);
  uint64_t step = 1;
  if (!settings.is_two_dimensional()) {
    step = settings.step;
    if (step == 0) return {};  // refused before printing
    from = first + (from - first + step - 1) / step * step;
    if (from > last) return {};
  }
  const uint64_t count = (last - from) / step + 1;
  return {count, static_cast<uint32_t>(from),
          static_cast<uint32_t>(from + (count - 1) * step)};
}

}  // namespace tova
