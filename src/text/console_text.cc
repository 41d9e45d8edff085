/*
 * Passes text to the run's console and takes keys and answer lines from its input, with a fallback
 * where input ends or a buffer is short.
 */
#include "text/console_text.h"

#include <algorithm>
#include <string>

#include "app/run.h"
#include "app/run_end.h"

namespace tova {
namespace {

constexpr unsigned char kEnter = 13;

}  // namespace

void print_text(Run& run, std::string_view text) {
  if (!text.empty()) run.console.write(text);
}

void print_line(Run& run, std::string_view text) {
  // Joined first so that text and line end reach the console in one write.
  std::string line(text);
  line += '\n';
  run.console.write(line);
}

unsigned char read_key(Run& run) {
  return read_key_or_end(run).value_or(kEnter);
}

std::optional<unsigned char> read_key_or_end(Run& run) {
  const auto key = run.input.wait_key();
  if (!key) return std::nullopt;
  unsigned char code = *key;
  if (code >= 'a' && code <= 'z') code -= 0x20;
  return code;
}

void read_answer(Run& run, std::span<char> buffer) {
  // Without room for the terminating zero nothing is read, and size() - 1 below would wrap around.
  if (buffer.empty()) return;
  std::string answer;
  run.input.read_line(answer);
  const size_t kept = std::min(answer.size(), buffer.size() - 1);
  std::copy_n(answer.begin(), kept, buffer.begin());
  buffer[kept] = '\0';
}

void out_of_memory(Run& run) {
  end_run(run, exit_code::kOutOfMemory, kOutOfMemoryMessage);
}

}  // namespace tova
