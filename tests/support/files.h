// Files and processes for tests: a scratch directory that is the current
// directory while it lives, whole-file reads and writes, and runs of the
// built program with a given standard input and environment.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tova::testing {

// A fresh directory under the system's temporary directory, made the current
// directory; the previous one is restored and the scratch removed at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const;

 private:
  std::string path_;
  std::string previous_;
};

void write_file(const std::string& path, std::string_view bytes);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
// The names of the entries of `folder`, in byte order.
std::vector<std::string> file_names_in(const std::string& folder);

struct ProcessResult {
  int exit_code = -1;  // 128 + signal number when killed by a signal
  std::string out;     // standard output
  std::string err;     // standard error
};

// In a child process: changes to `dir`, sets LC_ALL=C and then the
// environment changes given (a value of "\x01" removes the variable), and
// starts `argv`.  Never returns: exit code 126 when `dir` cannot be entered,
// 127 when the program cannot be started.
[[noreturn]] void exec_in_child(const std::vector<std::string>& argv,
                                const std::string& dir,
                                const std::map<std::string, std::string>& env);

// Runs `argv` (argv[0] the program's path) in `dir` with `input` as its
// standard input (a pipe, not a terminal) and the environment changes given
// (a value of "\x01" removes the variable).  LC_ALL is C unless set here.
ProcessResult run_process(const std::vector<std::string>& argv,
                          std::string_view input, const std::string& dir,
                          const std::map<std::string, std::string>& env = {});

// Runs the built tova in `dir`.
ProcessResult run_tova_binary(
    const std::vector<std::string>& args, std::string_view input,
    const std::string& dir, const std::map<std::string, std::string>& env = {});

}  // namespace tova::testing
