#include "platform/pager.h"

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/spawn.h"
#include "platform/write_all.h"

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

std::optional<bool> show_in_pager(std::string_view text) {
  for (const auto& command : pager_commands()) {
    // The viewer ignores these signals while the pager runs; the pager gets
    // them at their defaults.
    auto pager = spawn_with_input_pipe(command, {SIGPIPE, SIGINT, SIGQUIT});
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
    const std::optional<int> status = wait_for_child(pager->pid);
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  return std::nullopt;
}

}  // namespace tova
