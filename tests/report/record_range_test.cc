#include "report/record_range.h"

#include <gtest/gtest.h>

#include "run/run_settings.h"

namespace tova {
namespace {

TEST(RecordRange, LastRecordPrintedStopsBlankRowsAt65535OrTheTablesEnd) {
  const struct {
    uint32_t asked;
    uint32_t count;
    uint64_t held;
    uint32_t last;
  } cases[] = {
      {0, 10, 10, 10},               // /E=0: the record count
      {5, 10, 10, 5},                // within the table
      {99999, 12, 12, 65535},        // blank rows up to 65,535
      {4294967295u, 10, 10, 65535},  // /E=-1 as before
      {65535, 10, 10, 65535},
      {70000, 70000, 70000, 70000},  // a big table to its end
      {4294967295u, 70000, 70000, 70000},
      {0, 70000, 70000, 70000},
      {65540, 65536, 65536, 65536},       // no blank rows behind 65,536 records
      {0, 40000000, 40000000, 40000000},  // the sparse table
      {0, 100000, 3, 65535},              // a header that promises more
      {0, 4294967295u, 0, 65535},
      {4294967295u, 4294967295u, 4294967295u, 4294967295u},
      {0, 10, 100, 10},  // bytes behind the records
  };
  for (const auto& c : cases) {
    EXPECT_EQ(last_record_printed(c.asked, c.count, c.held), c.last)
        << c.asked << " " << c.count << " " << c.held;
  }
}

TEST(RecordRange, BlankRecordsAreThoseOfTheRangeBehindTheTable) {
  const struct {
    bool two_dimensional;
    uint32_t first;
    uint32_t last;
    uint32_t step;
    uint32_t count;  // the table's records
    BlankRecords blank;
  } cases[] = {
      {true, 1, 10, 1, 10, {}},
      {true, 1, 15, 1, 10, {5, 11, 15}},
      {true, 0, 15, 1, 10, {5, 11, 15}},  // /B=0 starts at record 1
      {true, 13, 15, 1, 10, {3, 13, 15}},
      {true, 20, 15, 1, 10, {}},  // an empty range prints nothing
      {true, 1, 65535, 1, 10, {65525, 11, 65535}},
      {true, 1, 4294967295u, 1, 0, {4294967295u, 1, 4294967295u}},
      {false, 1, 9, 2, 2, {4, 3, 9}},   // groups 1, 3, 5, 7, 9
      {false, 1, 10, 2, 2, {4, 3, 9}},  // the group of 11 lies behind /E=
      {false, 2, 9, 3, 2, {2, 5, 8}},   // groups 2, 5, 8
      {false, 1, 5, 10, 2, {}},         // only group 1
      {false, 4, 6, 1, 2, {3, 4, 6}},
      {false, 1, 9, 0, 2, {}},  // a step of 0 is refused before printing
  };
  for (const auto& c : cases) {
    RunSettings s;
    s.report_type = c.two_dimensional ? ReportType::kTwoDimensional
                                      : ReportType::kMultiDimensional;
    s.first_record = c.first;
    s.last_record = c.last;
    s.step = c.step;
    const BlankRecords blank = blank_records_printed(s, c.count);
    EXPECT_EQ(blank.count, c.blank.count) << c.first << "-" << c.last;
    EXPECT_EQ(blank.first, c.blank.first) << c.first << "-" << c.last;
    EXPECT_EQ(blank.last, c.blank.last) << c.first << "-" << c.last;
  }
}

}  // namespace
}  // namespace tova
