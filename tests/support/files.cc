/*
 * Gives tests a scratch working directory, whole-file access and child processes with captured
 * output. A child gets three pipes; the parent feeds its input and drains both outputs in one poll
 * loop, then waits for the exit status. The current directory and the handling of SIGPIPE belong
 * to the whole test process, so scratch directories have to be nested and end in reverse order.
 */
#include "support/files.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/process.h"

extern char** environ;

namespace tova::testing {

ScratchDir::ScratchDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tova-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in the buffer itself, so `pattern` holds the real name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // A destructor must not throw, so errors are collected here and dropped.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // Make everything removable again, also what a test made unreadable.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator();
       it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool file_exists(const std::string& path) {
  // symlink_status does not follow links, so a link whose target is missing still counts as
  // existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path));
}

std::vector<std::string> file_names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

void set_environment(const std::map<std::string, std::string>& env) {
  setenv("LC_ALL", "C", 1);
  for (const auto& [name, value] : env) {
    if (value == "\x01") {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
}

}  // namespace

void exec_in_child(const std::vector<std::string>& argv, const std::string& dir,
                   const std::map<std::string, std::string>& env) {
  // _exit leaves without running the exit handlers or flushing the stdio buffers that the child
  // inherited from the test program.
  if (chdir(dir.c_str()) != 0) _exit(126);
  set_environment(env);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

ProcessResult run_process(const std::vector<std::string>& argv,
                          std::string_view input, const std::string& dir,
                          const std::map<std::string, std::string>& env) {
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
    throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(in_pipe[0], STDIN_FILENO);
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    // The child must not keep the write end of its own input pipe, or it would never see the end
    // of its input.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1],
                   err_pipe[0], err_pipe[1]}) {
      close(fd);
    }
    exec_in_child(argv, dir, env);
  }
  // While the parent held these write ends, reading the outputs would never reach their end and
  // the loop below would not finish.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // A child that quits before reading all its input makes write fail with EPIPE instead of killing
  // the test program.
  signal(SIGPIPE, SIG_IGN);
  // A blocking write of a large input could hang: the child may be stuck on a full output pipe
  // that nobody is reading.
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  ProcessResult result;
  size_t written = 0;
  int to_child = in_pipe[1];
  if (input.empty()) {
    close(to_child);
    to_child = -1;
  }
  // Standard output and standard error are read until both have ended.
  int from_child[2] = {out_pipe[0], err_pipe[0]};
  std::string* read_into[2] = {&result.out, &result.err};
  while (from_child[0] >= 0 || from_child[1] >= 0) {
    // poll skips negative descriptors and reports no events for them, so a finished stream keeps
    // its slot as -1.
    struct pollfd fds[3] = {{from_child[0], POLLIN, 0},
                            {from_child[1], POLLIN, 0},
                            {to_child, POLLOUT, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n =
          write(to_child, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // EAGAIN just means the pipe is full and the rest goes out in a later round. Other errors
      // drop the remaining input, and the pipe is closed as if all had been written.
      if (n < 0 && errno != EAGAIN) written = input.size();
      if (written == input.size()) {
        close(to_child);
        to_child = -1;
      }
    }
    for (int i = 0; i < 2; ++i) {
      // POLLHUP can arrive with data still in the pipe, so reading goes on until read returns 0.
      if (from_child[i] < 0 ||
          (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        continue;
      }
      char chunk[4096];
      const ssize_t n = read(from_child[i], chunk, sizeof chunk);
      if (n <= 0) {
        close(from_child[i]);
        from_child[i] = -1;
      } else {
        read_into[i]->append(chunk, static_cast<size_t>(n));
      }
    }
  }
  // Still open when the child ended both outputs before taking all of its input.
  if (to_child >= 0) close(to_child);
  for (int fd : from_child) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 128 + 9 = 137, as a shell would report it.
  result.exit_code =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProcessResult run_tova_binary(const std::vector<std::string>& args,
                              std::string_view input, const std::string& dir,
                              const std::map<std::string, std::string>& env) {
  return run_process(tova_command(args), input, dir, env);
}

}  // namespace tova::testing
