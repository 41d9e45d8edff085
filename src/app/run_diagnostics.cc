/*
 * Words the lines that tell the user why a run ended or what is odd about its input, and passes
 * them to run.diagnostics: say for endings and hints, warn for the rest. Console texts go through
 * to_screen and DOS file names through shown_path before they join a line. The facts are read from
 * the run itself (settings, catalog, text file, table file), so a function speaks of whatever
 * these hold when it is called. Several functions catch exhausted memory while the line is being
 * built and give up the line, not the run.
 */
#include "app/run_diagnostics.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>

#include "dbf/memo_file.h"
#include "dbf/table_file.h"
#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "platform/locale_shows.h"
#include "platform/text_file.h"
#include "report/record_range.h"
#include "run/exit_code.h"
#include "run/run.h"
#include "run/run_end.h"
#include "text/numbers.h"
#include "text/page_range.h"
#include "text/shell_word.h"

namespace tova {
namespace {

// The words, and behind them in brackets the console message (GB2312) as
// the terminal shows it.
std::string with_message(Run& run, std::string text, std::string_view message) {
  // An empty message leaves the words as they are, without a pair of empty brackets.
  if (!message.empty()) {
    text += " (";
    text += run.diagnostics.to_screen(message);
    text += ')';
  }
  return text;
}

// A name the run refused for its length, told by the name itself.
std::optional<std::string> long_name(Run& run, const std::string& name,
                                     std::string_view what) {
  // No value means that the name fits; the value_or of the caller then supplies the general
  // sentence for that exit code.
  if (RunSettings::name_fits(name)) return std::nullopt;
  return shown_path(run, name) + ": the " + std::string(what) +
         "'s name is longer than " + std::to_string(RunSettings::kNameLimit) +
         " bytes (" + std::to_string(name.size()) + ")";
}

// The table is named in the parameter file, which a later run reads again
// without asking: to be asked, the user edits the file or removes it.
std::string missing_table(Run& run) {
  const RunSettings& s = run.settings;
  const std::string param = shown_path(run, s.param_name);
  return shown_path(run, s.database_name) +
         ": the table does not exist or cannot be read; it is named in the "
         "parameter file " +
         param + ": edit " + param +
         ", or remove it and TOVA asks for the table again";
}

// What the exit code says of the run's files when the condition that ended
// it gave no words of its own: a name too long, or a table that is missing.
// The row pattern's reason (`detail`) goes behind the sample table's path.
std::string why_from_code(Run& run, const RunEnd& end) {
  const RunSettings& s = run.settings;
  // When the sample lies in the parameter file, that file is the one to name, as it is the one the
  // user has to edit.
  const std::string& sample =
      s.template_in_param_file ? s.param_name : s.sample_name;
  // For the named files the length of the name is tried first, being the more exact reason. The
  // argument of value_or is built in either case, so the path is looked up even when the length
  // explains the end.
  switch (end.code()) {
    case exit_code::kParameterFile:
      return long_name(run, s.param_name, "parameter file")
          .value_or(shown_path(run, s.param_name) +
                    ": the parameter file cannot be read, created or written");
    case exit_code::kSampleFile:
      return long_name(run, sample, "sample table")
          .value_or(with_message(
              run,
              shown_path(run, sample) +
                  ": the sample table cannot be read, created or written",
              end.message()));
    case exit_code::kMissingFile:
      return long_name(run, s.database_name, "table")
          .value_or(missing_table(run));
    case exit_code::kNotDbase:
      return shown_path(run, s.database_name) + ": not a dBASE table";
    case exit_code::kOutput:
      return long_name(run, s.output_name, "output")
          .value_or(shown_path(run, s.output_name) +
                    ": the output cannot be opened or written");
    case exit_code::kNoRowPattern:
      return shown_path(run, sample) +
             ": the sample table has no usable &FIELD row pattern" +
             (end.detail().empty() ? "" : ": " + end.detail());
    case exit_code::kOutOfMemory:
      return "memory ran out";
    case exit_code::kBadSetting:
      return with_message(run, "the settings cannot print the report",
                          end.message());
    // Codes without a sentence of their own are told by number, with the console message behind it
    // if there is one.
    default:
      return with_message(
          run, "the run ended with exit code " + std::to_string(end.code()),
          end.message());
  }
}

// Where empty rows stop, said when /E= asked for more.
std::string empty_rows_reach_text() {
  return "empty rows go no further than record " +
         std::to_string(kBlankRowsReach) +
         " or the table's last record, whichever is greater";
}

// Meant for a range whose first record lies behind its last. asked_last is the /E= that was asked
// for, while last_record is the end in force, which may be smaller. If /E=600 was cut to 100 and
// /B= is 500, the text blames the table's end and quotes 600; with /B=9 and an uncut /E=5 it says
// that /B= is behind /E=.
std::string empty_range_text(const RunSettings& s, uint32_t asked_last) {
  std::string text =
      "no record is in the range /B=" + std::to_string(s.first_record) +
      " to /E=";
  if (asked_last > s.last_record) {
    return text + std::to_string(asked_last) + ": /B= lies beyond the " +
           "table's end, and " + empty_rows_reach_text();
  }
  return text + std::to_string(s.last_record) + ": /B= is behind /E=";
}

// The caller must have found blank.count above 0. For a two-dimensional report on 10 records with
// /E=15 and blanks counted from 11 to 15, it tells of 5 empty rows, from record 11 to record 15.
std::string empty_rows_text(const RunSettings& s, uint32_t asked_last,
                            const BlankRecords& blank, uint32_t record_count) {
  std::string text =
      "/E=" + std::to_string(asked_last) + " lies beyond the table's end (" +
      std::to_string(record_count) + " records): the report prints " +
      std::to_string(blank.count) +
      (s.is_two_dimensional() ? " empty rows" : " empty record groups") +
      ", from record " + std::to_string(blank.first) + " to record " +
      std::to_string(blank.last);
  // Added only when /E= was cut back, since the rows then stop before the record the user asked
  // for.
  if (asked_last > s.last_record) text += "; " + empty_rows_reach_text();
  return text;
}

}  // namespace

// Gives the user a name to look for on disk. A file that exists is shown by the path it was found
// under; for one that does not, the DOS name itself is turned into Unix form and converted for the
// terminal, so messages about missing files still have a name.
std::string shown_path(Run& run, std::string_view dos_name) {
  if (dos_name.empty()) return "(no name)";
  if (auto path = run.text_file.names().find_existing(dos_name)) return *path;
  return run.diagnostics.to_screen(with_unix_separators(dos_name));
}

void say_why_run_ended(Run& run, const RunEnd& end) {
  // The end being reported may itself be a lack of memory, so building the text can fail again.
  // That second failure is dropped here and does not leave the function.
  try {
    // The row pattern's reason needs the path in front of it.
    const bool own_words =
        !end.detail().empty() && end.code() != exit_code::kNoRowPattern;
    // A detail is taken as a complete line and printed alone; otherwise the line is made from the
    // exit code and the settings.
    run.diagnostics.say(own_words ? end.detail() : why_from_code(run, end));
  } catch (const std::bad_alloc&) {
  }
}

void say_failed_close(Run& run) {
  try {
    // The text file's own account of the failed write comes first; only when it has none does the
    // line fall back to the output name and a plain "cannot write".
    std::string problem = run.text_file.write_problem();
    if (problem.empty()) {
      problem = shown_path(run, run.settings.output_name) + ": cannot write";
    }
    run.diagnostics.say(problem);
  } catch (const std::bad_alloc&) {
  }
}

void say_how_text_was_taken(Run& run, std::string_view what) {
  const TextTaken& taken = run.text_file.taken();
  // Text that needed no conversion from UTF-8 is passed over in silence.
  if (!taken.from_utf8) return;
  std::string text = run.text_file.path() + ": the " + std::string(what) +
                     " is UTF-8 text, read as the GB2312 text it stands for";
  // Replaced characters are lost to the report, so they are counted in the same line: "1
  // character" but "2 characters".
  if (taken.replaced != 0) {
    text += ", and " + std::to_string(taken.replaced) +
            (taken.replaced == 1 ? " character" : " characters") +
            " that GB2312 lacks became ?";
  }
  run.diagnostics.warn(text);
}

void warn_about_tabs(Run& run) {
  constexpr size_t kShown = 3;
  const TemplateLines& templ = run.templ;
  std::string places;
  size_t lines_with_tabs = 0;
  // The search begins at the first template line, so tabs in front of it are not reported. The
  // index counts from 0, and the message adds 1 to both line and column.
  for (auto i = static_cast<size_t>(templ.first_template_line);
       i < templ.lines.size(); ++i) {
    // Only the first tab of a line is looked for, so a line counts once however many it holds; the
    // column is a byte position.
    const size_t tab = templ.lines[i].find('\t');
    if (tab == std::string::npos) continue;
    // The count runs on past the lines that are named: with tabs in five lines, three places are
    // listed and " and 2 more lines" follows.
    if (++lines_with_tabs <= kShown) {
      if (!places.empty()) places += ", ";
      places += "line " + std::to_string(i + 1) + " column " +
                std::to_string(tab + 1);
    }
  }
  if (lines_with_tabs == 0) return;
  if (lines_with_tabs > kShown) {
    places +=
        " and " + std::to_string(lines_with_tabs - kShown) + " more lines";
  }
  run.diagnostics.warn(
      run.text_file.path() + ": the sample table holds tabs (" + places +
      "); TOVA takes a tab as one byte like any other, so the columns "
      "behind it do not line up on paper: write blanks instead");
}

void hint_at_utf8_locale(Run& run, const std::vector<std::string>& args) {
  std::string command = "LC_ALL=C.UTF-8 tova";
  // Each argument is passed through shell_word so that the command shown can be typed into a shell
  // and still give the same arguments.
  for (const std::string& arg : args) command += " " + shell_word(arg);
  run.diagnostics.say(std::string("this locale (") + locale_character_set() +
                      ") shows TOVA's Chinese text as stray bytes; a UTF-8 "
                      "locale shows it as Chinese: " +
                      command);
}

void warn_if_table_looks_utf8(Run& run) {
  if (!run.table_file.texts_look_like_utf8()) return;
  // This is only advice: if memory runs out while the text is built, the warning is lost and the
  // caller goes on.
  try {
    const std::string& path = run.table_file.path();
    run.diagnostics.warn(
        path +
        ": the table's texts look like UTF-8, but a table that no .cpg file "
        "declares is read as GB2312; if they are UTF-8, this makes TOVA "
        "convert them: echo UTF-8 > " +
        shell_word(with_extension(path, ".cpg")));
  } catch (const std::bad_alloc&) {
  }
}

void warn_about_records(Run& run, uint32_t asked_last, uint64_t held) {
  const FieldCatalog& catalog = run.catalog;
  // Compares the header's count with the records the file really holds: 100 promised and 80 held
  // gives the warning. It is independent of the range check below, so both may appear in one run.
  if (held < catalog.record_count) {
    run.diagnostics.warn(run.table_file.path() + ": the header promises " +
                         std::to_string(catalog.record_count) +
                         " records, the file holds " + std::to_string(held) +
                         "; the missing records print as empty rows");
  }
  const RunSettings& s = run.settings;
  // An empty range prints no records, so blank rows behind the table's end are worth counting only
  // when the range holds something. At most one of these two warnings is given.
  if (s.first_record > s.last_record) {
    run.diagnostics.warn(empty_range_text(s, asked_last));
  } else if (const BlankRecords blank =
                 blank_records_printed(s, catalog.record_count);
             blank.count > 0) {
    run.diagnostics.warn(
        empty_rows_text(s, asked_last, blank, catalog.record_count));
  }
}

// s.pages must hold a range, as it is read without a test. page_number is taken as the report's
// last page, so the call belongs after the pages have been counted through. The two ends are
// compared as texts: a report of one page reads "page 3", a longer one "pages 3 to 7".
void warn_about_page_range(Run& run, uint32_t first_page) {
  const RunSettings& s = run.settings;
  const std::string first = signed_decimal(first_page);
  const std::string last = signed_decimal(s.page_number);
  run.diagnostics.warn(
      "--pages=" + page_range_text(*s.pages) +
      " holds none of the report's pages (" +
      (first == last ? "page " + first : "pages " + first + " to " + last) +
      "): nothing is printed");
}

void warn_about_memo_file(Run& run) {
  const std::string& missing = run.table_file.missing_memo();
  // An empty text means that there is nothing to report about the memo file.
  if (!missing.empty()) run.diagnostics.warn(missing);
}

// Said as the run ends, whatever ended it; memory that runs out loses the
// line.
void warn_about_memo_damage(Run& run) {
  const MemoFile* memo = run.table_file.memo();
  // A table may have no memo file at all, so the pointer is tested before the damage is read.
  if (memo == nullptr || memo->damage().values() == 0) return;
  const MemoDamage& damage = memo->damage();
  const auto& fields = run.catalog.fields;
  try {
    // The field number is checked against the catalog before it is used; one that lies outside
    // gives an empty name, and the rest of the warning is still printed.
    const std::string field =
        damage.first_field() < fields.size()
            ? run.diagnostics.to_screen(fields[damage.first_field()].name)
            : std::string();
    const uint64_t count = damage.values();
    run.diagnostics.warn(
        memo->path() + ": the memo file is damaged: " + std::to_string(count) +
        (count == 1 ? " memo value prints" : " memo values print") +
        " blank, the first in record " + std::to_string(damage.first_record()) +
        ", field " + field);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace tova
