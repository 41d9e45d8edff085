// The two-dimensional report: one table row per record between page heads
// and page bottoms, with a title at the start and a closing section.
#pragma once

#include "report/report_records.h"

namespace tova {

class ReportOutput;
struct FieldCatalog;
struct RunSettings;
struct TemplateLines;

// Prints the title, then the pages of record rows, then the closing
// section.  A template without a usable "&FIELD" row pattern ends the run
// with code 19 behind the title.
void print_two_dimensional_report(ReportOutput& output, ReportRecords records);

// Ends the run with code 21 when the template's page cannot hold its head,
// one record row and its bottom.  A template without a usable row pattern
// passes: the report itself prints its title and then ends with code 19.
void check_two_dimensional_settings(const TemplateLines& templ,
                                    const FieldCatalog& catalog,
                                    const RunSettings& settings);

}  // namespace tova
