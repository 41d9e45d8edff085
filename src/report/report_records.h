// What a report engine prints from: the template, the table and its
// catalogue, and the work line each output line is built in.  The settings,
// the page state and the output stream come with the ReportOutput.
#pragma once

#include "run/work_line.h"

namespace tova {

class TableFile;
struct FieldCatalog;
struct Run;
struct TemplateLines;

struct ReportRecords {
  const TemplateLines& templ;
  FieldCatalog& catalog;
  TableFile& table;
  WorkLine& work_line;
};

ReportRecords report_records_of(Run& run);

}  // namespace tova
