#include "platform/pager.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/unique_fd.h"

extern char** environ;

namespace tova {
namespace {

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(" \t", at), text.size());
    words.emplace_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

struct Pager {
  pid_t pid;
  UniqueFd input;
};

// Starts the command with a pipe as its standard input and the signals that
// the viewer changes back at their defaults.
std::optional<Pager> start_pager(const std::vector<std::string>& command) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd read_end(ends[0]);
  UniqueFd write_end(ends[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, read_end.get(), STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid;
  const int failed =
      posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return Pager{pid, std::move(write_end)};
}

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The pagers to try, in order.
std::vector<std::vector<std::string>> pager_commands() {
  std::vector<std::vector<std::string>> commands;
  if (const char* pager = getenv("PAGER"); pager != nullptr) {
    std::vector<std::string> words = words_of(pager);
    if (!words.empty()) commands.push_back(std::move(words));
  }
  // Wide reports keep their columns (-S) instead of wrapping; a report that
  // fits the screen is simply shown and stays there (-F -X).
  commands.push_back({"less", "-F", "-R", "-S", "-X"});
  commands.push_back({"more"});
  return commands;
}

}  // namespace

std::optional<bool> show_in_pager(std::string_view text) {
  for (const auto& command : pager_commands()) {
    std::optional<Pager> pager = start_pager(command);
    if (!pager) continue;
    // Ctrl-C belongs to the pager; the viewer stays until the pager is done,
    // so that the shell does not take the terminal back from under it.
    struct sigaction ignore = {};
    struct sigaction old_int = {};
    struct sigaction old_quit = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    write_all(pager->input.get(), text);  // the reader may quit before the end
    pager->input.reset();
    const int status = wait_for(pager->pid);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return std::nullopt;
}

}  // namespace tova
