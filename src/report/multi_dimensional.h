// The multi-dimensional report: the whole template printed once per record
// group, its placeholders filled from the group's records.
#pragma once

#include "report/report_records.h"

namespace tova {

class ReportOutput;
struct RunSettings;

// Prints the groups from first_record on, step records apart, while they lie
// within last_record (the first group always), each after the first on a new
// page.  A step of 0 is refused before anything is printed.
void print_multi_dimensional_report(ReportOutput& output,
                                    ReportRecords records);

// Ends the run with code 21 when the step is 0, which would print the first
// group for ever.
void check_multi_dimensional_settings(const RunSettings& settings);

}  // namespace tova
