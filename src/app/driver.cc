#include "app/driver.h"

#include <unistd.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "app/banner.h"
#include "app/dialog.h"
#include "app/page_option.h"
#include "app/parameter_file.h"
#include "app/run_diagnostics.h"
#include "app/usage.h"
#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "dbf/table_file.h"
#include "platform/console_io.h"
#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "platform/input.h"
#include "platform/interruption.h"
#include "platform/printer_device.h"
#include "platform/text_file.h"
#include "platform/write_all.h"
#include "printer/code_table.h"
#include "printer/report_output.h"
#include "report/multi_dimensional.h"
#include "report/record_range.h"
#include "report/report_records.h"
#include "report/two_dimensional.h"
#include "run/run.h"
#include "run/run_end.h"
#include "sample/generator.h"
#include "sample/sample_table.h"
#include "text/ascii.h"
#include "text/dos_text.h"
#include "text/page_range.h"

namespace tova {
namespace {

// A file this run created and wrote whose bytes did not all reach it: it is
// removed, so that no later run reads what is left of it, and the run ends
// with the message of that file.  Used only for files the run created;
// `file` is closed already, and `path` was its path.
[[noreturn]] void drop_unwritten_file(const TextFile& file,
                                      const std::string& path, int code,
                                      const char* message) {
  std::remove(path.c_str());
  end_run(
      code, message,
      file_problem(path, "cannot write (the file is removed)", file.error()));
}

void check_written_file(TextFile& file, int code, const char* message) {
  if (file.flush()) return;
  const std::string path = file.path();
  file.close();
  drop_unwritten_file(file, path, code, message);
}

void close_written_file(TextFile& file, int code, const char* message) {
  check_written_file(file, code, message);
  const std::string path = file.path();
  if (!file.close()) drop_unwritten_file(file, path, code, message);
}

// Whether opening a file tells of its text when that was UTF-8
// (say_how_text_was_taken).
enum class TextTold {
  kWhenOpened,
  // The file is the parameter file opened again, told of already.
  kWithParameterFile,
};

// A file the run opens by a name of its settings, with the exit code and
// the message of a name that cannot be used.
struct NamedFile {
  int code;
  const char* message;
  std::string_view what;
  TextTold text_told;
};

constexpr NamedFile kParameterFile{exit_code::kParameterFile, kBadParameterFile,
                                   "parameter file", TextTold::kWhenOpened};
constexpr NamedFile kSampleTable{exit_code::kSampleFile, kBadSampleFile,
                                 "sample table", TextTold::kWhenOpened};
// A sample table that is the parameter file, read again from its start.
constexpr NamedFile kSampleInParameterFile{exit_code::kSampleFile,
                                           kBadSampleFile, "sample table",
                                           TextTold::kWithParameterFile};

[[noreturn]] void refuse_file(Run& run, const NamedFile& file,
                              const std::string& path, std::string_view what) {
  end_run(file.code, file.message,
          file_problem(
              path, "the " + std::string(file.what) + " " + std::string(what),
              run.text_file.error()));
}

// Opens the file `name` for reading, or creates it for reading and writing
// when no file of that name exists; true when it was created.  A file of
// that name that exists but cannot be read is reported and left alone.
bool open_or_create(Run& run, const std::string& name, const NamedFile& file) {
  // Standard error says why from the name (say_why_run_ended).
  if (!RunSettings::name_fits(name)) end_run(file.code, file.message);
  if (run.text_file.open_read(name)) {
    if (file.text_told == TextTold::kWhenOpened) {
      say_how_text_was_taken(run, file.what);
    }
    return false;
  }
  if (const auto existing = run.text_file.names().find_existing(name)) {
    refuse_file(run, file, *existing, "cannot be read");
  }
  if (!run.text_file.create_read_write(name)) {
    refuse_file(run, file, shown_path(run, name), "cannot be created");
  }
  return true;
}

// Opens the parameter file, or creates it and has the dialog fill it.
void open_parameter_file(Run& run) {
  const std::string& name = run.settings.param_name;
  if (name.empty()) {
    end_run(exit_code::kParameterFile, kBadParameterFile,
            "no parameter file is named: /P alone is the printer switch; "
            "name the parameter file in front of it, as tova REP/P");
  }
  if (!open_or_create(run, name, kParameterFile)) return;
  interruption::remove_on_signal(interruption::File::kParameterFile,
                                 run.text_file.path());
  run_parameter_dialog(run);
  check_written_file(run.text_file, exit_code::kParameterFile,
                     kBadParameterFile);
  run.text_file.rewind();
}

void read_parameters(Run& run) {
  run.work_line[kWorkLineTextEnd] = '\0';
  run.work_line[kWorkLineTextEnd + 1] = '\0';
  run.work_text[0] = '\0';
  read_parameter_file(run);
  run.text_file.close();
  // A grid still to come behind the option line leaves the file unfinished.
  if (!run.settings.template_in_param_file) {
    interruption::keep(interruption::File::kParameterFile);
  }
}

// Generates a sample table into the file this run has just created, and
// closes it before the operator is asked whether to go on: from then on the
// file is finished.
void generate_into_new_file(Run& run, int code, const char* message) {
  generate_sample_table(run, [&] {
    close_written_file(run.text_file, code, message);
    interruption::keep(interruption::File::kParameterFile);
    interruption::keep(interruption::File::kSampleTable);
  });
}

// Without an option line a parameter file names no sample table.
[[noreturn]] void refuse_file_without_options(Run& run) {
  end_run(exit_code::kSampleFile, kBadSampleFile,
          shown_path(run, run.settings.param_name) +
              ": the parameter file has no option line, so it names no "
              "sample table (the option line is the first line behind the "
              "table's name whose first / is among its first 20 characters "
              "and whose first = is its 3rd to 22nd, such as "
              "/S=REP.SMP/O=REP.TXT)");
}

// The sample table's file: one of its own, or the parameter file when the
// option line names none or names the parameter file.
const NamedFile& sample_file_of(const RunSettings& s) {
  return s.sample_name == s.param_name ? kSampleInParameterFile : kSampleTable;
}

// Loads the sample table, or generates one into a new sample file or behind
// the option line of the parameter file (which this run's dialog created).
void obtain_sample_table(Run& run) {
  const RunSettings& s = run.settings;
  if (s.template_in_param_file) {
    if (!run.text_file.open_append(s.param_name)) {
      refuse_file(run, kParameterFile, shown_path(run, s.param_name),
                  "cannot be opened to append the sample table");
    }
    generate_into_new_file(run, exit_code::kParameterFile, kBadParameterFile);
  } else if (s.sample_name.empty()) {
    refuse_file_without_options(run);
  } else if (!open_or_create(run, s.sample_name, sample_file_of(s))) {
    load_sample_table(run.text_file, run.templ, run.work_line);
    warn_about_tabs(run);
  } else {
    interruption::remove_on_signal(interruption::File::kSampleTable,
                                   run.text_file.path());
    generate_into_new_file(run, exit_code::kSampleFile, kBadSampleFile);
  }
  run.text_file.close();
}

bool same_file(const std::optional<FileId>& a, const std::optional<FileId>& b) {
  return a && b && *a == *b;
}

std::optional<FileId> existing_file_id(const DosNames& names,
                                       const std::string& dos_name) {
  const auto path = names.find_existing(dos_name);
  return path ? file_id_of_path(*path) : std::nullopt;
}

// True when the output would overwrite the table, its memo file, the
// parameter file, the sample file or the printer-code file that the run
// read.
bool output_is_an_input(const Run& run, const std::optional<FileId>& codes) {
  const RunSettings& s = run.settings;
  const DosNames& names = run.text_file.names();
  const auto output = file_id_of_path(names.path_for_create(s.output_name));
  if (!output) return false;
  const MemoFile* memo = run.table_file.memo();
  return same_file(output, run.table_file.identity()) ||
         (memo != nullptr && same_file(output, memo->identity())) ||
         same_file(output, existing_file_id(names, s.param_name)) ||
         same_file(output, existing_file_id(names, s.sample_name)) ||
         same_file(output, codes);
}

// What a PDF print job is told of the report: the page length of the
// two-dimensional report, and the parameter file's name (with the range of
// pages printed) as its title.
PdfJob pdf_job_of(Run& run) {
  const RunSettings& s = run.settings;
  PdfJob job;
  if (s.is_two_dimensional()) job.page_length = s.page_length;
  job.title = shown_path(run, s.param_name);
  if (s.pages) job.title += ", pages " + page_range_text(*s.pages);
  return job;
}

void open_output(Run& run, const std::optional<FileId>& codes) {
  const std::string& name = run.settings.output_name;
  // Standard error says why from the name (say_why_run_ended).
  if (!RunSettings::name_fits(name)) end_run(exit_code::kOutput, kBadOutput);
  if (is_printer_name(name)) {
    std::string problem;
    auto printer = open_printer(pdf_job_of(run), problem);
    if (printer == nullptr) {
      if (!problem.empty()) end_run(exit_code::kOutput, problem, problem);
      end_run(exit_code::kOutput, kBadOutput,
              name + ": no printer spooler: lp is not on PATH");
    }
    run.text_file.open_device(std::move(printer));
  } else if (output_is_an_input(run, codes)) {
    end_run(
        exit_code::kOutput, kBadOutput,
        file_problem(shown_path(run, name),
                     "the output would overwrite a file this run reads", 0));
  } else if (!run.text_file.create_write(name)) {
    end_run(exit_code::kOutput, kBadOutput,
            file_problem(shown_path(run, name), "cannot open the output",
                         run.text_file.error()));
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
void check_report_settings(const Run& run) {
  if (run.settings.is_two_dimensional()) {
    check_two_dimensional_settings(run.templ, run.catalog, run.settings);
  } else {
    check_multi_dimensional_settings(run.settings);
  }
}

void print_report(Run& run) {
  const uint32_t asked_last = run.settings.last_record;
  const uint64_t held = records_held(run.table_file, run.catalog);
  settle_record_range(run.settings, run.catalog.record_count, held);
  warn_about_records(run, asked_last, held);
  if (run.settings.printer_mode) run.input.begin_printing();
  ReportOutput output = output_of(run);
  output.show_pause_hint();
  const uint32_t first_page = run.settings.page_number;
  if (run.settings.is_two_dimensional()) {
    print_two_dimensional_report(output, report_records_of(run));
  } else {
    print_multi_dimensional_report(output, report_records_of(run));
  }
  if (run.settings.pages && !run.page.printed_a_page) {
    // A range of pages that holds none of the report's: a file gets its
    // closing byte alone, the printer no job at all.
    warn_about_page_range(run, first_page);
    if (is_printer_name(run.settings.output_name)) return;
  }
  output.write_bytes(kEndOfFile);
}

// A console line at the run's end.  Memory that runs out while it is printed
// loses the line, never the exit code.
void say_at_end(Console& console, std::string_view line) {
  try {
    print_line(console, line);
  } catch (const std::bad_alloc&) {
  }
}

// Ends the run: the message of a run that ended early, the terminal put back,
// the output flushed and closed.  A close that fails is a failed write, unless
// the run already ended for the output's sake.
int finish_run(Run& run, const RunEnd& end) {
  // The run ends by itself: what it leaves is its to leave.
  interruption::keep(interruption::File::kParameterFile);
  interruption::keep(interruption::File::kSampleTable);
  if (!end.message().empty()) say_at_end(run.console, end.message());
  run.input.end_printing();
  warn_about_memo_damage(run);
  warn_if_table_looks_utf8(run);
  const bool is_output = run.text_file.is_report_output();
  if (!run.text_file.close() && is_output && end.code() != exit_code::kOutput) {
    say_at_end(run.console, kOutputWriteFailed);
    say_failed_close(run);
    return exit_code::kOutput;
  }
  if (end.code() != exit_code::kDone) say_why_run_ended(run, end);
  return end.code();
}

// The command line in the terminal's character set, as the program holds
// names.
std::vector<std::string> names_as_held(const DosNames& names,
                                       const std::vector<std::string>& args) {
  std::vector<std::string> held;
  held.reserve(args.size());
  for (const std::string& arg : args) {
    held.push_back(names.from_command_line(arg));
  }
  return held;
}

}  // namespace

void take_command_line(RunSettings& s, const std::vector<std::string>& args) {
  if (args.empty()) return;
  // The printer switch ends the first argument, or is all of it; a "/P" that
  // begins a folder or a file ("reports/PAY.PAR", "/srv/prices/x.par") is
  // part of the name.
  const std::string first = upper_ascii_copy(args[0]);
  if (first.ends_with("/P")) {
    s.param_name = first.substr(0, first.size() - 2);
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
  std::optional<FileId> codes_file;
  run.codes =
      load_printer_codes(run.system_codes_path, &codes_file, &run.diagnostics);
  take_command_line(run.settings, names_as_held(run.text_file.names(), args));
  open_parameter_file(run);
  read_parameters(run);
  open_database(run.settings.database_name, run.table_file, run.catalog,
                run.text_file.names());
  warn_about_memo_file(run);
  obtain_sample_table(run);
  show_banner(run.console, run.settings);
  settle_output_name_and_margin(run.settings);
  check_report_settings(run);
  open_output(run, codes_file);
  print_report(run);
}

int run_tova(Run& run, const std::vector<std::string>& command_line) {
  RunEnd end(exit_code::kDone);
  try {
    const PageOption page_option = take_page_option(command_line);
    const std::vector<std::string>& args = page_option.rest;
    if (answer_help_request(run.console, args)) return exit_code::kDone;
    if (!page_option.error.empty()) {
      write_all(STDERR_FILENO, bad_page_range_text(page_option.error));
      return exit_code::kBadUsage;
    }
    if (const auto option = unknown_option(args)) {
      write_all(STDERR_FILENO, bad_usage_text(*option));
      return exit_code::kBadUsage;
    }
    run.settings.pages = page_option.pages;
    if (run.screen_shows_bytes) hint_at_utf8_locale(run, command_line);
    drive(run, args);
  } catch (RunEnd& early) {
    end = std::move(early);  // a move: no memory is needed here
  } catch (const std::bad_alloc&) {
    end = RunEnd(exit_code::kOutOfMemory, kOutOfMemoryMessage);
  }
  return finish_run(run, end);
}

}  // namespace tova
