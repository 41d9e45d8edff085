// An in-process run for report tests: a table written with shapelib and
// opened by the program's reader, a template given as lines, settings as the
// parameter file would leave them, and the report written to a scratch file.
#pragma once

#include <string>
#include <vector>

#include "printer/report_output.h"
#include "report/report_records.h"
#include "run/run_end.h"
#include "support/dbf_writer.h"
#include "support/fake_platform.h"
#include "support/files.h"

namespace tova::testing {

class ReportFixture {
 public:
  explicit ReportFixture(std::string keys = {});

  // Writes and opens the table T.DBF; last_record becomes its record count.
  void table(const std::vector<FieldDefinition>& fields,
             const std::vector<Row>& rows);
  void sample(const std::vector<std::string>& lines);
  // Runs `engine(ReportOutput&, ReportRecords)` on the output file and
  // returns its bytes; the exit code of a run that ended early goes to
  // `exit_code`, its message to the console.
  template <typename Engine>
  std::string print(Engine engine);

  Run& run() { return t_.run; }
  RunSettings& settings() { return t_.run.settings; }
  const std::string& console() const { return t_.console.text; }
  int exit_code = -1;

 private:
  void open_output();
  std::string close_output();

  ScratchDir dir_;
  TestRun t_;
};

template <typename Engine>
std::string ReportFixture::print(Engine engine) {
  open_output();
  const int code = t_.ends_with([&] {
    ReportOutput output = output_of(t_.run);
    engine(output, report_records_of(t_.run));
  });
  if (code >= 0) exit_code = code;
  return close_output();
}

}  // namespace tova::testing
