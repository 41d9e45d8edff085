#include "platform/printer_device.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/spawn.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "text/ascii.h"
#include "text/command_words.h"
#include "text/shown_bytes.h"

namespace tova {
namespace {

constexpr char kSpooler[] = "lp";
constexpr char kPdfWriter[] = "tova-pdf";
constexpr char kPrintAs[] = "TOVA_PRINT_AS";
constexpr char kPdfOptions[] = "TOVA_PDF_OPTIONS";
// A refused value of TOVA_PRINT_AS is shown up to this many bytes.
constexpr size_t kShownValue = 40;
// What the C library searches when PATH is not set.
constexpr char kDefaultPath[] = "/bin:/usr/bin";

bool is_executable_file(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// Searches PATH as posix_spawnp does; an empty entry is the current
// directory.
bool found_on_path(std::string_view program) {
  const char* variable = getenv("PATH");
  const std::string_view path = variable != nullptr ? variable : kDefaultPath;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(path.find(':', start), path.size());
    std::string dir(path.substr(start, end - start));
    if (dir.empty()) dir = ".";
    if (is_executable_file(dir + "/" + std::string(program))) return true;
    if (end == path.size()) return false;
    start = end + 1;
  }
}

// Waits for a program of the job; `problem` gets how it failed.
bool wait_for_success(pid_t pid, std::string& problem) {
  const std::optional<int> status = wait_for_child(pid);
  if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return true;
  if (!status) {
    problem = "the printer spooler could not be waited for";
  } else if (WIFEXITED(*status)) {
    problem = "the printer spooler ended with exit status " +
              std::to_string(WEXITSTATUS(*status));
  } else if (WIFSIGNALED(*status)) {
    problem = "the printer spooler was ended by signal " +
              std::to_string(WTERMSIG(*status));
  }
  return false;
}

// The programs of one print job, and the write end of the first one's
// input.
struct Job {
  std::vector<pid_t> programs;  // in the order their input ends
  UniqueFd input;
};

// `lp -s -o raw`: the bytes reach the printer as they are.
std::optional<Job> start_raw_job() {
  auto lp = spawn_with_input_pipe({kSpooler, "-s", "-o", "raw"}, {SIGPIPE});
  if (!lp) return std::nullopt;
  Job job;
  job.programs.push_back(lp->pid);
  job.input = std::move(lp->input);
  return job;
}

// The words of tova-pdf that write a job's PDF: the program and its options,
// the report on standard input and the PDF on standard output.
std::vector<std::string> with_standard_streams(
    std::vector<std::string> pdf_command) {
  pdf_command.emplace_back("-");
  pdf_command.emplace_back("-");
  return pdf_command;
}

// `tova-pdf - -` into `lp -s`: the queue prints a PDF of the job's pages.
std::optional<Job> start_pdf_job(const std::vector<std::string>& pdf_command,
                                 const std::string& title) {
  std::vector<std::string> lp_command = {kSpooler, "-s"};
  if (!title.empty()) {
    lp_command.emplace_back("-t");
    lp_command.push_back(title);
  }
  auto lp = spawn_with_input_pipe(lp_command, {SIGPIPE});
  if (!lp) return std::nullopt;
  auto writer = spawn_with_input_pipe(with_standard_streams(pdf_command),
                                      {SIGPIPE}, lp->input.get());
  // Only the writer holds lp's input now, so lp's input ends with it.
  lp->input.reset();
  Job job;
  if (writer) {
    job.programs.push_back(writer->pid);
    job.input = std::move(writer->input);
  }
  job.programs.push_back(lp->pid);
  if (!writer) {
    for (pid_t pid : job.programs) wait_for_child(pid);
    return std::nullopt;
  }
  return job;
}

// A quarter of the pipe that spawn_with_input_pipe asks for: the spooler is
// woken once a block.
constexpr size_t kBlockSize = size_t{256} * 1024;

class SpoolerPrinter : public OutputDevice {
 public:
  // `pdf_command` (tova-pdf and its options) is empty for raw jobs.
  SpoolerPrinter(std::vector<std::string> pdf_command, std::string title)
      : pdf_command_(std::move(pdf_command)), title_(std::move(title)) {}
  ~SpoolerPrinter() override { end_job(); }

  // The job starts with its first bytes, so that a spooler that cannot be
  // started shows at once.
  bool write(std::string_view bytes) override {
    if (bytes.empty()) return true;
    if (!job_ && !start_job()) return failed();
    if (pending_.size() + bytes.size() > kBlockSize && !pass_on()) {
      return false;
    }
    if (bytes.size() >= kBlockSize) {
      return write_all(job_->input.get(), bytes) || failed();
    }
    // Room for one block, taken once: grown by doubling, the string would
    // take nearly twice that.
    if (pending_.capacity() < kBlockSize) pending_.reserve(kBlockSize);
    pending_.append(bytes);
    return true;
  }

  bool end_job() override {
    if (!job_) return true;
    pass_on();
    job_->input.reset();  // the end of the job's input
    bool ok = true;
    for (pid_t pid : job_->programs) {
      ok = wait_for_success(pid, problem_) && ok;
    }
    job_.reset();
    return ok || failed();
  }

  bool close() override { return end_job() && !any_failed_; }
  bool draws_sheets() const override { return !pdf_command_.empty(); }
  std::string problem() const override {
    if (!problem_.empty()) return problem_;
    return any_failed_ ? "the printer spooler (lp) could not be started or "
                         "stopped reading"
                       : std::string();
  }

 private:
  bool failed() {
    any_failed_ = true;
    return false;
  }

  // Starts the job's programs (no shell) reading from a pipe.  The program
  // ignores SIGPIPE for itself; they get the default.
  bool start_job() {
    job_ = pdf_command_.empty() ? start_raw_job()
                                : start_pdf_job(pdf_command_, title_);
    return job_.has_value();
  }

  // Writes the bytes held back to the job.
  bool pass_on() {
    const bool ok = pending_.empty() || write_all(job_->input.get(), pending_);
    pending_.clear();
    return ok || failed();
  }

  std::vector<std::string> pdf_command_;
  std::string title_;
  std::optional<Job> job_;
  std::string pending_;
  bool any_failed_ = false;
  std::string problem_;  // the first failure of a job's program
};

// tova-pdf beside the running program (an installed or a built TOVA keeps
// the two together), else the one on PATH; empty when there is none.
std::string find_pdf_writer() {
  const std::string folder = running_program_folder();
  if (!folder.empty()) {
    const std::string path = folder + kPdfWriter;
    if (is_executable_file(path)) return path;
  }
  return found_on_path(kPdfWriter) ? std::string(kPdfWriter) : std::string();
}

// The words of TOVA_PDF_OPTIONS, or nothing with the problem set when they
// cannot be read or one of them is no option of a print job: the names of
// the job's report and PDF are TOVA's to give, and help, the version or a
// check would print no PDF.
std::optional<std::vector<std::string>> pdf_options_of_environment(
    std::string& problem) {
  const char* text = getenv(kPdfOptions);
  if (text == nullptr) return std::vector<std::string>();
  std::string error;
  auto words = split_command_words(text, error);
  if (!words) {
    problem =
        std::string(kPdfOptions) + " cannot be split into words: " + error;
    return std::nullopt;
  }
  for (const std::string& word : *words) {
    if (word.size() < 2 || word[0] != '-' || word == "-h" || word == "--help" ||
        word == "--version" || word == "--check") {
      problem = std::string(kPdfOptions) + ": " +
                shown_ascii(word, kShownValue) +
                " is no option of a print job (the options of tova-pdf "
                "--help are, but for --help, --version and --check)";
      return std::nullopt;
    }
  }
  return words;
}

// tova-pdf with TOVA's options (the page length, the title), then the
// user's, which may override them.
std::optional<std::vector<std::string>> pdf_command_of(
    const std::string& pdf_writer, const PdfJob& pdf_job,
    std::string& problem) {
  auto user_options = pdf_options_of_environment(problem);
  if (!user_options) return std::nullopt;
  std::vector<std::string> command = {pdf_writer};
  if (pdf_job.page_length > 0) {
    command.push_back(
        "--page-length=" +
        std::to_string(std::min(pdf_job.page_length, kLongestPdfPage)));
  }
  if (!pdf_job.title.empty()) command.push_back("--title=" + pdf_job.title);
  command.insert(command.end(), user_options->begin(), user_options->end());
  return command;
}

// Runs the job's tova-pdf with --check, before anything is printed: false,
// with the problem set, when it refuses the options (and has said why on
// standard error, which it shares with this program).
bool pdf_writer_takes(const std::vector<std::string>& pdf_command,
                      std::string& problem) {
  std::vector<std::string> check = with_standard_streams(pdf_command);
  check.insert(check.begin() + 1, "--check");
  auto writer = spawn_with_input_pipe(check, {SIGPIPE});
  if (!writer) {
    problem = std::string(kPdfWriter) + " cannot be started";
    return false;
  }
  writer->input.reset();
  const std::optional<int> status = wait_for_child(writer->pid);
  if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return true;
  problem = std::string(kPdfOptions) + ": " + kPdfWriter +
            " refuses the options of the print job (its message above)";
  return false;
}

}  // namespace

bool is_printer_name(std::string_view name) {
  const std::string base = upper_ascii_copy(name.substr(0, name.find('.')));
  if (base == "PRN") return true;
  return base.size() == 4 && base.compare(0, 3, "LPT") == 0 && base[3] >= '1' &&
         base[3] <= '9';
}

std::unique_ptr<OutputDevice> open_printer(const PdfJob& pdf_job,
                                           std::string& problem) {
  const char* print_as = getenv(kPrintAs);
  const std::string format =
      lower_ascii_copy(print_as != nullptr ? print_as : "");
  if (format != "pdf" && !format.empty() && format != "raw") {
    problem = std::string(kPrintAs) + " must be raw or pdf, not " +
              shown_ascii(print_as, kShownValue);
    return nullptr;
  }
  std::vector<std::string> pdf_command;
  if (format == "pdf") {
    const std::string pdf_writer = find_pdf_writer();
    if (pdf_writer.empty()) {
      problem = std::string(kPrintAs) + "=pdf: " + kPdfWriter +
                " is neither beside tova nor on PATH";
      return nullptr;
    }
    auto command = pdf_command_of(pdf_writer, pdf_job, problem);
    if (!command) return nullptr;
    pdf_command = std::move(*command);
  }
  if (!found_on_path(kSpooler)) return nullptr;
  if (!pdf_command.empty() && !pdf_writer_takes(pdf_command, problem)) {
    return nullptr;
  }
  return std::make_unique<SpoolerPrinter>(std::move(pdf_command),
                                          pdf_job.title);
}

}  // namespace tova
