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

namespace tova {
namespace {

constexpr char kSpooler[] = "lp";
constexpr char kPdfWriter[] = "tova-pdf";
constexpr char kPrintAs[] = "TOVA_PRINT_AS";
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

// `tova-pdf - -` into `lp -s`: the queue prints a PDF of the job's pages.
std::optional<Job> start_pdf_job(const std::string& pdf_writer) {
  auto lp = spawn_with_input_pipe({kSpooler, "-s"}, {SIGPIPE});
  if (!lp) return std::nullopt;
  auto writer =
      spawn_with_input_pipe({pdf_writer, "-", "-"}, {SIGPIPE}, lp->input.get());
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
  // `pdf_writer` is empty for raw jobs.
  explicit SpoolerPrinter(std::string pdf_writer)
      : pdf_writer_(std::move(pdf_writer)) {}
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
    job_ = pdf_writer_.empty() ? start_raw_job() : start_pdf_job(pdf_writer_);
    return job_.has_value();
  }

  // Writes the bytes held back to the job.
  bool pass_on() {
    const bool ok = pending_.empty() || write_all(job_->input.get(), pending_);
    pending_.clear();
    return ok || failed();
  }

  std::string pdf_writer_;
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

}  // namespace

bool is_printer_name(std::string_view name) {
  const std::string base = upper_ascii_copy(name.substr(0, name.find('.')));
  if (base == "PRN") return true;
  return base.size() == 4 && base.compare(0, 3, "LPT") == 0 && base[3] >= '1' &&
         base[3] <= '9';
}

std::unique_ptr<OutputDevice> open_printer(std::string& problem) {
  const char* print_as = getenv(kPrintAs);
  const std::string_view format = print_as != nullptr ? print_as : "";
  std::string pdf_writer;
  if (format == "pdf") {
    pdf_writer = find_pdf_writer();
    if (pdf_writer.empty()) {
      problem = std::string(kPrintAs) + "=pdf: " + kPdfWriter +
                " is neither beside tova nor on PATH";
      return nullptr;
    }
  } else if (!format.empty() && format != "raw") {
    problem = std::string(kPrintAs) + " must be raw or pdf, not " +
              std::string(format.substr(0, kShownValue));
    return nullptr;
  }
  if (!found_on_path(kSpooler)) return nullptr;
  return std::make_unique<SpoolerPrinter>(std::move(pdf_writer));
}

}  // namespace tova
