#include "platform/pager.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spawn.h"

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

std::unique_ptr<Pager> Pager::start() {
  for (const auto& command : pager_commands()) {
    // The viewer ignores these signals while the pager runs; the pager gets
    // them at their defaults.
    auto child = spawn_with_input_pipe(command, {SIGPIPE, SIGINT, SIGQUIT});
    if (child) {
      return std::unique_ptr<Pager>(
          new Pager(child->pid, std::move(child->input)));
    }
  }
  return nullptr;
}

// Ctrl-C belongs to the pager; the viewer stays until the pager is done, so
// that the shell does not take the terminal back from under it.
Pager::Pager(pid_t pid, UniqueFd input) : pid_(pid), input_(std::move(input)) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &old_int_);
  sigaction(SIGQUIT, &ignore, &old_quit_);
}

Pager::~Pager() {
  finish();
}

bool Pager::finish() {
  if (result_) return *result_;
  input_.reset();
  const std::optional<int> status = wait_for_child(pid_);
  sigaction(SIGINT, &old_int_, nullptr);
  sigaction(SIGQUIT, &old_quit_, nullptr);
  result_ = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  return *result_;
}

}  // namespace tova
