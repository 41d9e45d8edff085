// The records a report prints: the range of /B= and /E= settled against the
// table, and the blank rows that range prints beyond the table's end.
#pragma once

#include <cstdint>

namespace tova {

struct RunSettings;

// Blank rows beyond the table's end go no further than this record, or than
// the table's last record where that lies further: a typed number never
// makes a run of billions of blank rows.
inline constexpr uint32_t kBlankRowsReach = 65535;

// The last record the report prints for /E=`asked`: the table's last record
// for 0, and never past kBlankRowsReach or the table's last record, whichever
// is greater.  The table's last record is its count, or the records the file
// holds (`held`) when it holds fewer, so that a header that promises billions
// of records prints no billions of blank ones either.
uint32_t last_record_printed(uint32_t asked, uint32_t record_count,
                             uint64_t held);

// Sets last_record to last_record_printed.
void settle_record_range(RunSettings& settings, uint32_t record_count,
                         uint64_t held);

// The records past the table's end that a settled range prints as blank
// rows (two-dimensional) or blank record groups (multi-dimensional): how many,
// the first and the last of them.  None when the range ends within the
// table or is empty.
struct BlankRecords {
  uint64_t count = 0;
  uint32_t first = 0;
  uint32_t last = 0;
};
BlankRecords blank_records_printed(const RunSettings& settings,
                                   uint32_t record_count);

}  // namespace tova
