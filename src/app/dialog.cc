#include "app/dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "app/prompts.h"
#include "platform/console_io.h"
#include "platform/dos_names.h"
#include "platform/input.h"
#include "platform/text_file.h"
#include "run/run.h"
#include "run/run_end.h"
#include "text/dos_text.h"
#include "text/numbers.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "下面送入的参数将存放在参数表文件 "
constexpr char kIntro[] =
    "\xCF\xC2\xC3\xE6\xCB\xCD\xC8\xEB\xB5\xC4\xB2\xCE\xCA\xFD\xBD\xAB\xB4\xE6"
    "\xB7\xC5\xD4\xDA\xB2\xCE\xCA\xFD\xB1\xED\xCE\xC4\xBC\xFE ";
// " 中"
constexpr char kIntroEnd[] = " \xD6\xD0";
// "缺省时,附加在参数表文件中"
constexpr char kSampleDefault[] =
    "\xC8\xB1\xCA\xA1\xCA\xB1,\xB8\xBD\xBC\xD3\xD4\xDA\xB2\xCE\xCA\xFD\xB1\xED"
    "\xCE\xC4\xBC\xFE\xD6\xD0";
// "( 2--两维  3--多维 )  [ 2 ] "
constexpr char kReportTypeChoice[] =
    "( 2--\xC1\xBD\xCE\xAC  3--\xB6\xE0\xCE\xAC )  [ 2 ] ";
// "1--页间暂停"
constexpr char kPageGapDefault[] = "1--\xD2\xB3\xBC\xE4\xD4\xDD\xCD\xA3";
// The date questions have no prompt of their own: each default text carries
// the rest of the bracketed question.
// "打表日期   年 YEAR  /Y] = [ 系统日期 Dynamic"
constexpr char kYearDefault[] =
    "\xB4\xF2\xB1\xED\xC8\xD5\xC6\xDA   \xC4\xEA YEAR  /Y] = [ "
    "\xCF\xB5\xCD\xB3\xC8\xD5\xC6\xDA Dynamic";
// "           月 MONTH /M] = [ 系统日期 Dynamic"
constexpr char kMonthDefault[] =
    "           \xD4\xC2 MONTH /M] = [ \xCF\xB5\xCD\xB3\xC8\xD5\xC6\xDA "
    "Dynamic";
// "           日 DAY   /D] = [ 系统日期 Dynamic"
constexpr char kDayDefault[] =
    "           \xC8\xD5 DAY   /D] = [ \xCF\xB5\xCD\xB3\xC8\xD5\xC6\xDA "
    "Dynamic";

constexpr size_t kOptionAnswerSize = 30;

// The option line, built in work_line piece by piece.  It stays
// zero-terminated, and a piece that would run past the buffer is cut, so
// that the line end still fits behind the last piece.
class OptionLine {
 public:
  explicit OptionLine(std::span<char> buffer) : buffer_(buffer) {
    buffer_[0] = '\0';
  }

  void append(std::string_view piece) {
    // Room for the line end and the terminating zero stays free.
    const size_t room = buffer_.size() - 2 - end_;
    const size_t kept = std::min(piece.size(), room);
    std::memcpy(buffer_.data() + end_, piece.data(), kept);
    end_ += kept;
    buffer_[end_] = '\0';
  }

  void end_line() {
    buffer_[end_++] = '\n';
    buffer_[end_] = '\0';
  }

  std::string_view text() const { return {buffer_.data(), end_}; }

 private:
  std::span<char> buffer_;
  size_t end_ = 0;
};

// The prompt and its default as "[ default ] ", without a line end.
void show_question(Run& run, std::string_view prompt,
                   std::string_view default_text) {
  print_text(run.console, prompt);
  print_text(run.console, "[ ");
  print_text(run.console, default_text);
  print_text(run.console, " ] ");
}

// Asks one option.  An empty answer (trailing blanks do not count, leading
// ones stay) appends nothing and gives 0, so that the reader's default
// applies; otherwise "/KEY=answer" is appended and the answer's length given.
size_t ask_option(Run& run, OptionLine& line, std::string_view prompt,
                  std::string_view default_text, std::string_view key) {
  show_question(run, prompt, default_text);
  std::array<char, kOptionAnswerSize> answer{};
  read_answer(run.input, answer);
  trim_spaces(answer.data());
  const std::string_view text(answer.data());
  if (text.empty()) return 0;
  line.append("/");
  line.append(key);
  line.append("=");
  line.append(text);
  return text.size();
}

// A file name typed as an answer, whole: its trailing blanks go (leading
// ones stay), and a '/' between its folders, as a Linux user types it, is
// taken as the DOS separator '\', since in the parameter file a '/' begins
// the next option.
std::string ask_name(Run& run, std::string_view prompt,
                     std::string_view default_text) {
  show_question(run, prompt, default_text);
  std::string answer;
  run.input.read_line(answer);
  answer.resize(std::strlen(answer.c_str()));  // a zero byte ends a text
  answer.resize(length_without_trailing_blanks(answer));
  return with_dos_separators(answer);
}

// The default table is named after the parameter file, in its folder.  A
// parameter file without a name in front of its extension (TOVA itself,
// .PAR) gives none that can be used, though one is shown.
struct DefaultDatabase {
  std::string name;
  bool usable;
};

DefaultDatabase default_database(const std::string& param_name) {
  if (param_name == "TOVA") return {".DBF", false};
  return {with_dos_separators(with_extension(param_name, ".DBF")),
          !base_name(param_name).empty()};
}

// The parameter file was created for this dialog and is not finished: it
// goes, so that the next run asks again.
void remove_parameter_file(Run& run) {
  const std::string path = run.text_file.path();
  run.text_file.close();
  std::remove(path.c_str());
}

// A name longer than the program holds ends the run as a name of its kind
// that cannot be used; `name` already holds it, for standard error.
void refuse_long_name(Run& run, const std::string& name, int code,
                      std::string_view message) {
  if (RunSettings::name_fits(name)) return;
  remove_parameter_file(run);
  end_run(code, message);
}

void ask_database(Run& run) {
  RunSettings& s = run.settings;
  const DefaultDatabase fallback = default_database(s.param_name);
  const std::string answer = ask_name(run, prompt::kDatabase, fallback.name);
  if (!answer.empty()) {
    s.database_name = with_extension(answer, ".DBF");
  } else if (!fallback.usable) {
    remove_parameter_file(run);
    end_run(exit_code::kDone);
  } else {
    s.database_name = fallback.name;
  }
  refuse_long_name(run, s.database_name, exit_code::kMissingFile,
                   s.database_name + kNoDatabase);
  run.text_file.write(s.database_name + "\n");
}

// No answer leaves the sample table to be appended to the parameter file.
void ask_sample(Run& run, OptionLine& line) {
  RunSettings& s = run.settings;
  s.sample_name = ask_name(run, prompt::kSample, kSampleDefault);
  refuse_long_name(run, s.sample_name, exit_code::kSampleFile, kBadSampleFile);
  s.template_in_param_file = s.sample_name.empty();
  if (s.template_in_param_file) return;
  line.append("/S=");
  line.append(s.sample_name);
}

// The default output is the database's name with the extension O.
void ask_output(Run& run, OptionLine& line) {
  RunSettings& s = run.settings;
  const std::string fallback = with_extension(s.database_name, ".O");
  s.output_name = ask_name(run, prompt::kOutput, fallback);
  if (s.output_name.empty()) s.output_name = fallback;
  refuse_long_name(run, s.output_name, exit_code::kOutput, kBadOutput);
  line.append("/O=");
  line.append(s.output_name);
}

// Any answer but an empty one or a number 2 (blanks and all) chooses the
// multi-dimensional report.
void ask_report_type(Run& run, OptionLine& line) {
  RunSettings& s = run.settings;
  print_text(run.console, prompt::kReportType);
  print_text(run.console, kReportTypeChoice);
  read_answer(run.input, run.work_text);
  const char* answer = run.work_text.data();
  s.report_type = *answer == '\0' ? ReportType::kTwoDimensional
                                  : report_type_of(parse_word(answer));
  line.append(s.is_two_dimensional() ? "/TP=2" : "/TP=3");
}

void ask_record_range(Run& run, OptionLine& line) {
  ask_option(run, line, prompt::kFirstRecord, "1", "B");
  ask_option(run, line, prompt::kLastRecord, "end", "E");
  if (run.settings.is_two_dimensional()) {
    ask_option(run, line, prompt::kPageLength, "58", "PL");
    ask_option(run, line, prompt::kUncompressed, "0", "TT");
  } else {
    ask_option(run, line, prompt::kStep, "1", "ST");
  }
}

void ask_page_layout(Run& run, OptionLine& line) {
  ask_option(run, line, prompt::kLeftMargin, "1", "LM");
  ask_option(run, line, prompt::kPageGap, kPageGapDefault, "PM");
  ask_option(run, line, prompt::kPageNumber, "1", "YM");
}

// The date questions show an empty prompt: the emptied sample name.
void ask_print_date(Run& run, OptionLine& line) {
  RunSettings& s = run.settings;
  s.sample_name.clear();
  ask_option(run, line, s.sample_name, kYearDefault, "Y");
  ask_option(run, line, s.sample_name, kMonthDefault, "M");
  ask_option(run, line, s.sample_name, kDayDefault, "D");
}

}  // namespace

void run_parameter_dialog(Run& run) {
  RunSettings& s = run.settings;
  print_text(run.console, kIntro);
  print_text(run.console, s.param_name);
  print_line(run.console, kIntroEnd);

  ask_database(run);
  OptionLine line(run.work_line);
  ask_sample(run, line);
  ask_output(run, line);
  ask_report_type(run, line);
  ask_record_range(run, line);
  ask_page_layout(run, line);
  ask_print_date(run, line);

  line.end_line();
  run.text_file.write(line.text());
  // A generated sample table is appended behind the option line, and its
  // writer ends the file then.
  if (!s.template_in_param_file) run.text_file.write(kEndOfFile);
}

}  // namespace tova
