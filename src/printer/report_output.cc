/*
 * Lends the run's own members to a ReportOutput, which must not outlive it.
 */
#include "printer/report_output.h"

#include "run/run.h"

namespace tova {

ReportOutput output_of(Run& run) {
  return ReportOutput(run.text_file, run.codes, run.page, run.settings,
                      run.console, run.input);
}

}  // namespace tova
