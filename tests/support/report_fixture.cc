/*
 * Prepares a report run on files of its own: fixed starting settings, a database written by
 * table(), template lines from sample(), and an output file whose text close_output() returns. A
 * test calls open_output() before the code that writes the report, and close_output() after it.
 */
#include "support/report_fixture.h"

#include "dbf/table.h"
#include "run/run_end.h"

namespace tova::testing {

ReportFixture::ReportFixture(std::string keys) : t_(std::move(keys)) {
  RunSettings& s = t_.run.settings;
  s.first_record = 1;
  s.page_length = 58;
  s.step = 1;
  s.page_gap = 0;
  s.page_number = 1;
}

void ReportFixture::table(const std::vector<FieldDefinition>& fields,
                          const std::vector<Row>& rows) {
  write_dbf(dir_.file("T.DBF"), fields, rows);
  t_.run.settings.database_name = "T";
  open_database(t_.run.settings.database_name, t_.run.table_file,
                t_.run.catalog);
  // Taken from the catalog after open_database has received it, so the range runs to the last
  // record.
  t_.run.settings.last_record = t_.run.catalog.record_count;
}

void ReportFixture::sample(const std::vector<std::string>& lines) {
  t_.run.templ.lines = lines;
  t_.run.templ.first_template_line = 0;
  // The count is held in 16 bits, so a sample must not exceed 32767 lines.
  t_.run.templ.line_count = static_cast<int16_t>(lines.size());
}

void ReportFixture::open_output() {
  t_.run.text_file.create_write(dir_.file("OUT"));
  t_.run.text_file.treat_as_report_output();
}

std::string ReportFixture::close_output() {
  // Closed before reading, so that the file is complete.
  t_.run.text_file.close();
  return read_file(dir_.file("OUT"));
}

}  // namespace tova::testing
