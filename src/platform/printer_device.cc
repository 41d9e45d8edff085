#include "platform/printer_device.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/spawn.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "text/ascii.h"

namespace tova {
namespace {

constexpr char kSpooler[] = "lp";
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

bool wait_for_success(pid_t pid) {
  const std::optional<int> status = wait_for_child(pid);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

class SpoolerPrinter : public OutputDevice {
 public:
  ~SpoolerPrinter() override { end_job(); }

  bool write(std::string_view bytes) override {
    if (bytes.empty()) return true;
    if (!job_input_.valid() && !start_job()) return failed();
    if (!write_all(job_input_.get(), bytes)) return failed();
    return true;
  }

  bool end_job() override {
    if (job_ < 0) return true;
    job_input_.reset();  // the end of the job's input
    const bool ok = wait_for_success(job_);
    job_ = -1;
    return ok || failed();
  }

  bool close() override { return end_job() && !any_failed_; }

 private:
  bool failed() {
    any_failed_ = true;
    return false;
  }

  // Starts `lp -s -o raw` (no shell) reading from a pipe.  The program
  // ignores SIGPIPE for itself; the spooler gets the default.
  bool start_job() {
    auto child =
        spawn_with_input_pipe({kSpooler, "-s", "-o", "raw"}, {SIGPIPE});
    if (!child) return false;
    job_ = child->pid;
    job_input_ = std::move(child->input);
    return true;
  }

  pid_t job_ = -1;
  UniqueFd job_input_;
  bool any_failed_ = false;
};

}  // namespace

bool is_printer_name(std::string_view name) {
  const std::string base = upper_ascii_copy(name.substr(0, name.find('.')));
  if (base == "PRN") return true;
  return base.size() == 4 && base.compare(0, 3, "LPT") == 0 && base[3] >= '1' &&
         base[3] <= '9';
}

std::unique_ptr<OutputDevice> open_printer() {
  if (!found_on_path(kSpooler)) return nullptr;
  return std::make_unique<SpoolerPrinter>();
}

}  // namespace tova
