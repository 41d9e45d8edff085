/*
 * Bundles references into the run, which must outlive the result.
 */
#include "report/report_records.h"

#include "run/run.h"

namespace tova {

ReportRecords report_records_of(Run& run) {
  return {run.templ, run.catalog, run.table_file, run.work_line};
}

}  // namespace tova
