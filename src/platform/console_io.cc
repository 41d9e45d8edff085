/*
 * Puts small conveniences over Console and Input: line ends for output, upper-casing for keys, and
 * bounded, zero-terminated buffers for answers.
 */
#include "platform/console_io.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/input.h"
#include "text/ascii.h"

namespace tova {
namespace {

constexpr unsigned char kEnter = 13;

}  // namespace

void print_text(Console& console, std::string_view text) {
  if (!text.empty()) console.write(text);
}

void print_line(Console& console, std::string_view text) {
  std::string line(text);
  line += '\n';
  console.write(line);
}

unsigned char read_key(Input& input) {
  // A real Enter and the end of input look the same from here on.
  return read_key_or_end(input).value_or(kEnter);
}

std::optional<unsigned char> read_key_or_end(Input& input) {
  const auto key = input.wait_key();
  if (!key) return std::nullopt;
  return upper_ascii(*key);
}

void read_answer(Input& input, std::span<char> buffer) {
  // Without room for the zero nothing is read, and size() - 1 below would wrap around.
  if (buffer.empty()) return;
  std::string answer;
  input.read_line(answer);
  // With a buffer of 8, a 10-character answer keeps 7 and the zero goes to index 7.
  const size_t kept = std::min(answer.size(), buffer.size() - 1);
  std::copy_n(answer.begin(), kept, buffer.begin());
  buffer[kept] = '\0';
}

}  // namespace tova
