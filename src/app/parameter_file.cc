/*
 * Fills RunSettings from the open parameter file and echoes the settings on the console as it
 * goes. The first non-empty line gives the database name; later lines are passed over until one
 * has the shape of an option line, which then goes to the readers of names, layout and date in
 * turn. These search the whole line for each key, so the keys may stand in any order, while the
 * echo keeps the order of the code. A field gets its default before its key is looked up, and an
 * absent key leaves that default standing.
 */
#include "app/parameter_file.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/prompts.h"
#include "app/run_diagnostics.h"
#include "platform/clock.h"
#include "platform/console_io.h"
#include "platform/diagnostic.h"
#include "platform/text_file.h"
#include "run/run.h"
#include "text/ascii.h"
#include "text/numbers.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "--参数表文件 "
constexpr char kEchoHead[] = "--\xB2\xCE\xCA\xFD\xB1\xED\xCE\xC4\xBC\xFE ";
// " 内容如下:--"
constexpr char kEchoTail[] = " \xC4\xDA\xC8\xDD\xC8\xE7\xCF\xC2:--";
// "两维报表"
constexpr char kTwoDimensional[] = "\xC1\xBD\xCE\xAC\xB1\xA8\xB1\xED";
// "多维报表"
constexpr char kMultiDimensional[] = "\xB6\xE0\xCE\xAC\xB1\xA8\xB1\xED";
// "页间暂停"
constexpr char kPauseBetweenPages[] = "\xD2\xB3\xBC\xE4\xD4\xDD\xCD\xA3";
constexpr char kEndRecord[] = "[end]";

// A name is the text behind its key up to the next '/' or the end of the
// line, blanks and tabs around it not included: a DOS name cannot end in
// one, and a blank between two options would otherwise end it.  A key that
// is absent leaves the field alone.
void get_name_option(std::string& field, const char* key, const char* line) {
  // The first occurrence counts when a key is given twice.
  const char* at = std::strstr(line, key);
  if (at == nullptr) return;
  std::string_view value(at + std::strlen(key));
  value = value.substr(0, value.find('/'));
  const size_t first = value.find_first_not_of(" \t");
  // A key with only blanks behind it empties the field, which is not the same as an absent key:
  // for /S= the empty name makes read_names fall back to the parameter file's name.
  if (first == std::string_view::npos) {
    field.clear();
    return;
  }
  // In "/S= DEMO.SMP /O=PRN" the value is " DEMO.SMP ": first is 1 and the last non-blank 8, so 8
  // + 1 - 1 = 8 characters are kept.
  field.assign(value.substr(first, value.find_last_not_of(" \t") + 1 - first));
}

bool starts_with(const std::string& text, const char* prefix) {
  // A text shorter than the prefix compares unequal, so "PR" does not pass for "PRN".
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void read_names(Run& run, const char* line) {
  RunSettings& s = run.settings;
  s.sample_name.clear();
  get_name_option(s.sample_name, "/S=", line);
  // An absent and a blank /S= both end here, with the parameter file's own name standing for the
  // sample.
  if (s.sample_name.empty()) s.sample_name = s.param_name;
  print_text(run.console, prompt::kSample);
  print_line(run.console, s.sample_name);

  s.output_name = "PRN";
  print_text(run.console, prompt::kOutput);
  // When printer mode is already on, /O= is not even looked up and the output stays "PRN".
  if (!s.printer_mode) {
    get_name_option(s.output_name, "/O=", line);
    // Only the beginning of the name is compared, so "LPT1" switches printer mode on as well. The
    // capitals suffice because read_parameter_file has raised the line to upper case.
    if (starts_with(s.output_name, "PRN") ||
        starts_with(s.output_name, "LPT")) {
      s.printer_mode = true;
    }
  }
  print_line(run.console, s.output_name);
}

void read_layout(Run& run, const char* line) {
  RunSettings& s = run.settings;
  // The number is read into a local because report_type holds what report_type_of makes of it. It
  // must be settled before the branch below, which picks the keys by report type.
  uint16_t type = 2;
  get_number_option(run.console, type, "/TP=", line, prompt::kReportType);
  s.report_type = report_type_of(type);
  print_line(run.console,
             s.is_two_dimensional() ? kTwoDimensional : kMultiDimensional);

  s.first_record = 1;
  show_record_option(run.console, s.first_record, "/B=", line,
                     prompt::kFirstRecord);
  s.last_record = 0;
  get_number_option(run.console, s.last_record, "/E=", line,
                    prompt::kLastRecord);
  // The start record must be read before this test. With neither key given, 0 < 1 echoes "[end]";
  // with /B=5 /E=9 the echo is "9".
  print_line(run.console, s.last_record < s.first_record
                              ? kEndRecord
                              : unsigned_decimal(s.last_record));

  // Only the keys of the chosen report type are read and echoed; the settings of the other branch
  // keep what they held.
  if (s.is_two_dimensional()) {
    s.page_length = 58;
    show_number_option(run.console, s.page_length, "/PL=", line,
                       prompt::kPageLength);
    s.uncompressed = 0;
    show_number_option(run.console, s.uncompressed, "/TT=", line,
                       prompt::kUncompressed);
  } else {
    s.step = 1;
    show_record_option(run.console, s.step, "/ST=", line, prompt::kStep);
  }

  s.left_margin = 1;
  show_number_option(run.console, s.left_margin, "/LM=", line,
                     prompt::kLeftMargin);
  s.page_gap = 1;
  get_number_option(run.console, s.page_gap, "/PM=", line, prompt::kPageGap);
  // A gap of 1, which is also the default, is echoed as a pause between pages, other gaps as their
  // number.
  print_line(run.console,
             s.page_gap == 1 ? kPauseBetweenPages : signed_decimal(s.page_gap));
  s.page_number = 1;
  get_number_option(run.console, s.page_number, "/YM=", line,
                    prompt::kPageNumber);
  print_line(run.console, signed_decimal(s.page_number));
}

// The number behind `key` (its low 32 bits), or `fallback` when the key is
// absent.
uint32_t number_option_or(uint32_t fallback, const char* key,
                          const char* line) {
  // The "/" is part of the key, which keeps "/M=" from matching inside "/LM=" or "/PM=".
  const char* at = std::strstr(line, key);
  return at == nullptr ? fallback : parse_dword(at + std::strlen(key));
}

// The same for a 16-bit setting: the number's low 16 bits.
uint16_t word_option_or(uint16_t fallback, const char* key, const char* line) {
  // Larger numbers wrap: /PL=70000 is taken as 70000 - 65536 = 4464.
  return static_cast<uint16_t>(number_option_or(fallback, key, line));
}

// The date shares one prompt, so only the year goes through get_number_option; month and day are
// looked up silently and default to today's. The parts cover bytes 0-3, 6-7 and 10-11 of
// print_date, and the bytes between them stay as they were.
void read_date(Run& run, const char* line) {
  const CalendarDate today = run.clock.today();
  auto year = static_cast<uint16_t>(today.year);
  get_number_option(run.console, year, "/Y=", line, prompt::kPrintDate);
  put_date_part(run.settings, year, 4, 0);
  put_date_part(run.settings,
                word_option_or(static_cast<uint16_t>(today.month), "/M=", line),
                2, 6);
  put_date_part(run.settings,
                word_option_or(static_cast<uint16_t>(today.day), "/D=", line),
                2, 10);
  print_line(run.console, run.settings.print_date.data());
}

// The keys of the option line.
constexpr std::string_view kOptionKeys[] = {"S",  "O",  "TP", "B",  "E",
                                            "PL", "TT", "ST", "LM", "PM",
                                            "YM", "Y",  "M",  "D"};

// The piece comes without its leading "/". The key must match exactly: "PL =58" is no option, just
// as the search for "/PL=" would not find it.
bool is_option_piece(std::string_view piece) {
  const size_t equals = piece.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = piece.substr(0, equals);
  return std::find(std::begin(kOptionKeys), std::end(kOptionKeys), key) !=
         std::end(kOptionKeys);
}

// The keys as a message lists them: "/S= /O= ... /D=".
std::string option_keys_text() {
  std::string text;
  for (const std::string_view key : kOptionKeys) {
    if (!text.empty()) text += ' ';
    text += '/';
    text += key;
    text += '=';
  }
  return text;
}

// Pieces that are no option are ignored, as they always were; the user is
// told, since a Unix path ("/S=lay/DEMO.SMP") or a misspelt key loses a
// setting without a word otherwise.
void warn_about_pieces_ignored(Run& run, std::string_view line) {
  const std::vector<std::string_view> ignored = pieces_that_are_no_option(line);
  if (ignored.empty()) return;
  std::string text = shown_path(run, run.settings.param_name) +
                     ": the option line " + run.diagnostics.to_screen(line) +
                     " holds what is no option, ignored:";
  for (size_t i = 0; i < ignored.size(); ++i) {
    text += i == 0 ? " " : ", ";
    text += run.diagnostics.to_screen(ignored[i]);
  }
  text += " (the options are " + option_keys_text() +
          "; a / begins the next option, so in an option line write folders "
          "with \\, as /S=REPORTS\\DEMO.SMP)";
  run.diagnostics.warn(text);
}

void read_options(Run& run, const char* line) {
  // The warning stops nothing: the readers still take the options they find in the same line.
  warn_about_pieces_ignored(run, line);
  read_names(run, line);
  read_layout(run, line);
  read_date(run, line);
}

}  // namespace

std::vector<std::string_view> pieces_that_are_no_option(std::string_view line) {
  std::vector<std::string_view> ignored;
  size_t slash = line.find('/');
  // Without any "/" the position is npos, so the whole line becomes the one ignored piece and the
  // loop is not entered.
  if (slash != 0) ignored.push_back(line.substr(0, slash));
  // "/S=LAY/DEMO.SMP /TP=2" falls into "/S=LAY", "/DEMO.SMP " and "/TP=2"; the middle one has no
  // "=" and is reported.
  while (slash != std::string_view::npos) {
    const size_t next = line.find('/', slash + 1);
    // For the last piece next is npos; the length is then more than what is left, and substr cuts
    // it at the end of the line.
    const std::string_view piece = line.substr(slash, next - slash);
    if (!is_option_piece(piece.substr(1))) ignored.push_back(piece);
    slash = next;
  }
  return ignored;
}

bool is_option_line(const char* text) {
  const int16_t slash = char_position(text, '/');
  const int16_t equals = char_position(text, '=');
  // "/S=" at the start of the line, with positions 1 and 3, is the earliest that passes. With "/"
  // at 20 only a one-letter key still fits, since its "=" falls on 22.
  return slash >= 1 && slash <= 20 && equals >= 3 && equals <= 22;
}

void get_number_option(Console& console, uint16_t& field, const char* key,
                       const char* line, const char* prompt) {
  // The field's present value is the fallback, so the caller must store the default before the
  // call.
  field = word_option_or(field, key, line);
  print_text(console, prompt);
}

void get_number_option(Console& console, uint32_t& field, const char* key,
                       const char* line, const char* prompt) {
  field = number_option_or(field, key, line);
  print_text(console, prompt);
}

void show_number_option(Console& console, uint16_t& field, const char* key,
                        const char* line, const char* prompt) {
  get_number_option(console, field, key, line, prompt);
  print_line(console, signed_decimal(field));
}

void show_record_option(Console& console, uint32_t& field, const char* key,
                        const char* line, const char* prompt) {
  get_number_option(console, field, key, line, prompt);
  print_line(console, unsigned_decimal(field));
}

void put_date_part(RunSettings& settings, uint16_t number, size_t width,
                   size_t place) {
  std::string text = signed_decimal(number);
  // Padding makes the text at least width characters long, so the loop below can index it freely:
  // 5 in width 2 becomes " 5".
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  auto& date = settings.print_date;
  // The last byte of print_date is never written, which leaves the end of the string alone. A
  // number too long loses its tail: 12345 in width 4 gives "1234".
  for (size_t i = 0; i < width && place + i < date.size() - 1; ++i) {
    date[place + i] = text[i];
  }
}

void read_parameter_file(Run& run) {
  RunSettings& s = run.settings;
  print_text(run.console, kEchoHead);
  print_text(run.console, s.param_name);
  print_line(run.console, kEchoTail);

  bool have_database = false;
  // One byte more than the read limit makes room for the closing NUL.
  const auto line_buffer = std::span(run.work_line).first(kLineReadLimit + 1);
  while (run.text_file.read_line(line_buffer)) {
    char* line = line_buffer.data();
    // Raising the case first lets keys typed in small letters match; the database and file names
    // are stored in capitals too.
    upper_ascii(line);
    strip_newline(line);
    const char* text = trim_spaces(line);
    if (*text == '\0') continue;
    // The first non-empty line is the database name even if it looks like an option line. If the
    // file ends before an option line comes, the remaining settings stay as they were before the
    // call.
    if (!have_database) {
      s.database_name = text;
      print_text(run.console, prompt::kDatabase);
      print_line(run.console, s.database_name);
      have_database = true;
    } else if (is_option_line(text)) {
      read_options(run, text);
      return;  // the lines behind the option line belong to the sample table
    }
  }
}

}  // namespace tova
