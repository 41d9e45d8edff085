#include "app/driver.h"

#include <new>

#include "app/banner.h"
#include "app/dialog.h"
#include "app/parameter_file.h"
#include "app/run.h"
#include "app/run_end.h"
#include "app/usage.h"
#include "dbf/table.h"
#include "platform/dos_names.h"
#include "platform/printer_device.h"
#include "printer/code_table.h"
#include "printer/paging.h"
#include "report/multi_dimensional.h"
#include "report/two_dimensional.h"
#include "sample/generator.h"
#include "sample/sample_table.h"
#include "text/console_text.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "参数表文件名错"
constexpr char kBadParameterFile[] =
    "\xB2\xCE\xCA\xFD\xB1\xED\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED";
// "样本表格文件名错"
constexpr char kBadSampleFile[] =
    "\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED";
// "输出文件名错"
constexpr char kBadOutput[] =
    "\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xC3\xFB\xB4\xED";
// "输出文件写入失败"
constexpr char kOutputWriteFailed[] =
    "\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC";

constexpr char kEndOfFile[] = "\x1A";

// Opens the parameter file, or creates it and has the dialog fill it.  A file
// of that name that exists but cannot be read is reported and left alone.
void open_parameter_file(Run& run) {
  const std::string& name = run.settings.param_name;
  if (run.text_file.open_read(name)) return;
  if (find_existing(name) || !run.text_file.create_read_write(name)) {
    end_run(run, exit_code::kParameterFile, kBadParameterFile);
  }
  run_parameter_dialog(run);
  run.text_file.rewind();
}

void read_parameters(Run& run) {
  run.work_line[1500] = '\0';
  run.work_line[1501] = '\0';
  run.work_text[0] = '\0';
  read_parameter_file(run);
  run.text_file.close();
}

// Loads the sample table, or generates one into a new sample file or behind
// the option line of the parameter file.
void obtain_sample_table(Run& run) {
  const RunSettings& s = run.settings;
  if (s.template_in_param_file) {
    if (!run.text_file.open_append(s.param_name)) {
      end_run(run, exit_code::kParameterFile, kBadParameterFile);
    }
    generate_sample_table(run);
  } else if (run.text_file.open_read(s.sample_name)) {
    load_sample_table(run);
  } else {
    if (find_existing(s.sample_name) ||
        !run.text_file.create_read_write(s.sample_name)) {
      end_run(run, exit_code::kSampleFile, kBadSampleFile);
    }
    generate_sample_table(run);
  }
  run.text_file.close();
}

bool same_file(const std::optional<FileId>& a, const std::optional<FileId>& b) {
  return a && b && *a == *b;
}

std::optional<FileId> existing_file_id(const std::string& dos_name) {
  const auto path = find_existing(dos_name);
  return path ? file_id_of_path(*path) : std::nullopt;
}

// True when the output would overwrite the table, the parameter file or the
// sample file.
bool output_is_an_input(Run& run) {
  const RunSettings& s = run.settings;
  const auto output = file_id_of_path(path_for_create(s.output_name));
  if (!output) return false;
  return (run.catalog.table_file.valid() &&
          same_file(output, file_id_of_fd(run.catalog.table_file.get()))) ||
         same_file(output, existing_file_id(s.param_name)) ||
         same_file(output, existing_file_id(s.sample_name));
}

void open_output(Run& run) {
  const std::string& name = run.settings.output_name;
  if (is_printer_name(name)) {
    auto printer = open_printer();
    if (printer == nullptr) end_run(run, exit_code::kOutput, kBadOutput);
    run.text_file.open_device(std::move(printer));
  } else if (output_is_an_input(run) || !run.text_file.create_write(name)) {
    end_run(run, exit_code::kOutput, kBadOutput);
  }
  run.text_file.treat_as_report_output();
}

// The adjustments made after the banner and before printing.
void settle_output_name_and_margin(RunSettings& s) {
  if (s.output_name.empty()) s.output_name = "PRN";
  if (s.left_margin > 0) --s.left_margin;
}

// Settings with which the report cannot be printed are refused before the
// output is opened, so that an earlier report of that name is not lost.
void check_report_settings(Run& run) {
  if (run.settings.report_type == 2) {
    check_two_dimensional_settings(run);
  } else {
    check_multi_dimensional_settings(run);
  }
}

void print_report(Run& run) {
  if (run.settings.last_record == 0) {
    run.settings.last_record = run.catalog.record_count;
  }
  if (run.settings.printer_mode) run.input.begin_printing();
  show_pause_hint(run);
  if (run.settings.report_type == 2) {
    print_two_dimensional_report(run);
  } else {
    print_multi_dimensional_report(run);
  }
  run.text_file.write(kEndOfFile);
}

}  // namespace

void take_command_line(Run& run, const std::vector<std::string>& args) {
  RunSettings& s = run.settings;
  if (args.empty()) return;
  if (args[0].size() > RunSettings::kNameLimit) {
    end_run(run, exit_code::kParameterFile, kBadParameterFile);
  }
  const std::string first = upper_ascii_copy(args[0]);
  const size_t at = first.find("/P");
  if (at != std::string::npos) {
    s.param_name = first.substr(0, at);
    s.printer_mode = true;
    return;
  }
  s.param_name = first;
  if (args.size() >= 2 &&
      upper_ascii_copy(args[1]).find("/P") != std::string::npos) {
    s.printer_mode = true;
  }
}

void drive(Run& run, const std::vector<std::string>& args) {
  load_printer_codes(run);
  take_command_line(run, args);
  open_parameter_file(run);
  read_parameters(run);
  open_database(run);
  obtain_sample_table(run);
  show_banner(run);
  settle_output_name_and_margin(run.settings);
  check_report_settings(run);
  open_output(run);
  print_report(run);
}

int run_tova(Run& run, const std::vector<std::string>& args) {
  if (answer_help_request(run, args)) return exit_code::kDone;
  int code = exit_code::kDone;
  bool write_failure_reported = false;
  try {
    drive(run, args);
  } catch (const RunEnd& end) {
    code = end.code();
  } catch (const OutputWriteError&) {
    print_line(run, kOutputWriteFailed);
    code = exit_code::kOutput;
    write_failure_reported = true;
  } catch (const std::bad_alloc&) {
    print_line(run, kOutOfMemoryMessage);
    code = exit_code::kOutOfMemory;
  }
  run.input.end_printing();
  const bool is_output = run.text_file.is_report_output();
  if (!run.text_file.close() && is_output && !write_failure_reported) {
    print_line(run, kOutputWriteFailed);
    code = exit_code::kOutput;
  }
  return code;
}

}  // namespace tova
