// One run of a report fuzz target: the template is text from the input,
// written as the sample file and read back through the program's own
// loader, and the report is printed from the scratch directory's table.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/table.h"
#include "fuzz_files.h"
#include "printer/report_output.h"
#include "report/report_records.h"
#include "run/run.h"
#include "run/run_end.h"
#include "sample/sample_table.h"
#include "support/fake_platform.h"

namespace tova::fuzzing {

inline void load_sample_text(Run& run, std::string_view text) {
  const std::string path = scratch_file("T.SMP");
  write_bytes(path, text);
  if (!run.text_file.open_read(path)) abort();
  load_sample_table(run.text_file, run.templ, run.work_line);
  run.text_file.close();
}

// Takes the settings from the input's first `setting_bytes` bytes (through
// `take_settings`), the template from the rest, opens T.DBF, and prints the
// report with `engine` into /dev/null.  The run may end early (RunEnd).
template <typename TakeSettings, typename Engine>
void run_report(const uint8_t* data, size_t size, size_t setting_bytes,
                TakeSettings take_settings, Engine engine) {
  if (size < setting_bytes) return;
  // Keys for the operator pause: go on twice, then the input ends (quit).
  testing::TestRun t("CC");
  take_settings(t.run.settings, data);
  t.run.settings.database_name = scratch_dir() + "/T";
  try {
    open_database(t.run.settings.database_name, t.run.table_file,
                  t.run.catalog);
    if (t.run.settings.last_record == 0) {
      t.run.settings.last_record = t.run.catalog.record_count;
    }
    load_sample_text(
        t.run,
        std::string_view(reinterpret_cast<const char*>(data) + setting_bytes,
                         size - setting_bytes));
    if (!t.run.text_file.create_write("/dev/null")) abort();
    ReportOutput output = output_of(t.run);
    engine(output, report_records_of(t.run));
  } catch (const RunEnd&) {
  }
}

}  // namespace tova::fuzzing
