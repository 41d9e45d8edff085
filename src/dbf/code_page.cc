/*
 * Finds the code-page file beside a table, reads at most 65 bytes of it and compares the trimmed
 * text with the two accepted spellings of UTF-8. Only a file that is not found gives kUndeclared;
 * one that is empty, too long or cannot be opened gives kOther.
 */
#include "dbf/code_page.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/dos_names.h"
#include "platform/unique_fd.h"

namespace tova {
namespace {

// A code-page file holds a short name; anything longer names no code page
// this program knows.
constexpr size_t kLongestCodePageFile = 64;

bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' ||
         c == '\f';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
  return text;
}

// Only `a` is folded, so `b` must be given in upper case.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

// The file's first bytes, up to one past the longest text it may hold.
std::string read_start(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting when the name is a pipe without a writer.
  UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return {};
  char buffer[kLongestCodePageFile + 1];
  size_t filled = 0;
  while (filled < sizeof buffer) {
    // One read may return less than asked, so the loop goes on until the buffer is full, the file
    // ends or an error occurs.
    const ssize_t n = ::read(fd.get(), buffer + filled, sizeof buffer - filled);
    if (n <= 0) break;
    filled += static_cast<size_t>(n);
  }
  return std::string(buffer, filled);
}

}  // namespace

std::string code_page_name(std::string_view dbf_name) {
  return with_extension(dbf_name, ".CPG");
}

bool names_utf8_code_page(std::string_view text) {
  const std::string_view name = trimmed(text);
  return equal_ignoring_case(name, "UTF-8") ||
         equal_ignoring_case(name, "UTF8");
}

CodePage table_code_page(std::string_view dbf_name, const DosNames& names) {
  const auto path = names.find_existing(code_page_name(dbf_name));
  if (!path) return CodePage::kUndeclared;
  if (is_directory(*path)) return CodePage::kOther;
  const std::string text = read_start(*path);
  // "UTF-8" followed by 60 blanks fills all 65 bytes and so counts as too long, although trimming
  // would leave a match.
  return text.size() <= kLongestCodePageFile && names_utf8_code_page(text)
             ? CodePage::kUtf8
             : CodePage::kOther;
}

}  // namespace tova
