#include "app/run_diagnostics.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <new>

#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "dbf/table_file.h"
#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "platform/text_file.h"
#include "report/record_range.h"
#include "run/exit_code.h"
#include "run/run.h"
#include "run/run_end.h"
#include "text/utf8_chars.h"

namespace tova {
namespace {

// A text file is looked at up to here: enough to tell its character set.
constexpr size_t kLookedAt = size_t{64} * 1024;

// The words, and behind them in brackets the console message (GB2312) as
// the terminal shows it.
std::string with_message(Run& run, std::string text, std::string_view message) {
  if (!message.empty()) {
    text += " (";
    text += run.diagnostics.to_screen(message);
    text += ')';
  }
  return text;
}

// What the exit code says of the run's files when the condition that ended
// it gave no words of its own.  The row pattern's reason (`detail`) goes
// behind the sample table's path.
std::string why_from_code(Run& run, const RunEnd& end) {
  const RunSettings& s = run.settings;
  const std::string& sample =
      s.template_in_param_file ? s.param_name : s.sample_name;
  switch (end.code()) {
    case exit_code::kParameterFile:
      return shown_path(run, s.param_name) +
             ": the parameter file cannot be read, created or written";
    case exit_code::kSampleFile:
      return with_message(
          run,
          shown_path(run, sample) +
              ": the sample table cannot be read, created or written",
          end.message());
    case exit_code::kMissingFile:
      return shown_path(run, s.database_name) +
             ": the table does not exist or cannot be read";
    case exit_code::kNotDbase:
      return shown_path(run, s.database_name) + ": not a dBASE table";
    case exit_code::kOutput:
      return shown_path(run, s.output_name) +
             ": the output cannot be opened or written";
    case exit_code::kNoRowPattern:
      return shown_path(run, sample) +
             ": the sample table has no usable &FIELD row pattern" +
             (end.detail().empty() ? "" : ": " + end.detail());
    case exit_code::kOutOfMemory:
      return "memory ran out";
    case exit_code::kBadSetting:
      return with_message(run, "the settings cannot print the report",
                          end.message());
    default:
      return with_message(
          run, "the run ended with exit code " + std::to_string(end.code()),
          end.message());
  }
}

bool is_gb2312(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) continue;
    if (lead < 0xA1 || lead > 0xF7 || i + 1 >= text.size()) return false;
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (trail < 0xA1 || trail == 0xFF) return false;
  }
  return true;
}

// Strict UTF-8 holding at least one character outside ASCII.  A character
// cut by the end of the part looked at still counts.
bool is_utf8_beyond_ascii(std::string_view text) {
  bool beyond = false;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const size_t length = utf8_sequence_length(lead);
    if (length == 0) return false;
    for (size_t k = 1; k < length && i + k < text.size(); ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    beyond = true;
    i += length;
  }
  return beyond;
}

// The first bytes of a regular file; nothing for anything else, whose bytes
// a second read would take from the run (a FIFO) or wait for.
std::string front_of_file(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string bytes(kLookedAt, '\0');
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  return bytes;
}

// Where empty rows stop, said when /E= asked for more.
std::string empty_rows_reach_text() {
  return "empty rows go no further than record " +
         std::to_string(kBlankRowsReach) +
         " or the table's last record, whichever is greater";
}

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

std::string empty_rows_text(const RunSettings& s, uint32_t asked_last,
                            const BlankRecords& blank, uint32_t record_count) {
  std::string text =
      "/E=" + std::to_string(asked_last) + " lies beyond the table's end (" +
      std::to_string(record_count) + " records): the report prints " +
      std::to_string(blank.count) +
      (s.is_two_dimensional() ? " empty rows" : " empty record groups") +
      ", from record " + std::to_string(blank.first) + " to record " +
      std::to_string(blank.last);
  if (asked_last > s.last_record) text += "; " + empty_rows_reach_text();
  return text;
}

}  // namespace

std::string shown_path(Run& run, std::string_view dos_name) {
  if (dos_name.empty()) return "(no name)";
  if (auto path = run.text_file.names().find_existing(dos_name)) return *path;
  return run.diagnostics.to_screen(with_unix_separators(dos_name));
}

void say_why_run_ended(Run& run, const RunEnd& end) {
  try {
    // The row pattern's reason needs the path in front of it.
    const bool own_words =
        !end.detail().empty() && end.code() != exit_code::kNoRowPattern;
    run.diagnostics.say(own_words ? end.detail() : why_from_code(run, end));
  } catch (const std::bad_alloc&) {
  }
}

void say_failed_close(Run& run) {
  try {
    std::string problem = run.text_file.write_problem();
    if (problem.empty()) {
      problem = shown_path(run, run.settings.output_name) + ": cannot write";
    }
    run.diagnostics.say(problem);
  } catch (const std::bad_alloc&) {
  }
}

void warn_if_utf8_text(Run& run, std::string_view dos_name,
                       std::string_view what) {
  const auto path = run.text_file.names().find_existing(dos_name);
  if (!path) return;
  const std::string bytes = front_of_file(*path);
  if (is_gb2312(bytes) || !is_utf8_beyond_ascii(bytes)) return;
  run.diagnostics.warn(*path + ": the " + std::string(what) +
                       " looks like UTF-8 text, but TOVA reads GB2312; "
                       "convert it with: iconv -f UTF-8 -t GB2312 '" +
                       *path + "' > converted && mv converted '" + *path + "'");
}

void warn_about_records(Run& run, uint32_t asked_last) {
  const FieldCatalog& catalog = run.catalog;
  const uint64_t held = records_held(run.table_file, catalog);
  if (held < catalog.record_count) {
    run.diagnostics.warn(run.table_file.path() + ": the header promises " +
                         std::to_string(catalog.record_count) +
                         " records, the file holds " + std::to_string(held) +
                         "; the missing records print as empty rows");
  }
  const RunSettings& s = run.settings;
  if (s.first_record > s.last_record) {
    run.diagnostics.warn(empty_range_text(s, asked_last));
  } else if (const BlankRecords blank =
                 blank_records_printed(s, catalog.record_count);
             blank.count > 0) {
    run.diagnostics.warn(
        empty_rows_text(s, asked_last, blank, catalog.record_count));
  }
}

void warn_about_memo_file(Run& run) {
  const std::string& missing = run.table_file.missing_memo();
  if (!missing.empty()) run.diagnostics.warn(missing);
}

// Said as the run ends, whatever ended it; memory that runs out loses the
// line.
void warn_about_memo_damage(Run& run) {
  const MemoFile* memo = run.table_file.memo();
  if (memo == nullptr || memo->damage().values() == 0) return;
  const MemoDamage& damage = memo->damage();
  const auto& fields = run.catalog.fields;
  try {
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
