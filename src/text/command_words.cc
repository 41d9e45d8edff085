#include "text/command_words.h"

namespace tova {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Inside double quotes a backslash keeps only these from their meaning.
bool escapes_in_double_quotes(char c) {
  return c == '"' || c == '\\' || c == '$' || c == '`';
}

// Reads what stands behind a quote at `at` up to its closing quote into
// `word`, and moves `at` behind that; false when the quote is not closed.
bool take_single_quoted(std::string_view text, size_t& at, std::string& word) {
  const size_t close = text.find('\'', at);
  if (close == std::string_view::npos) return false;
  word.append(text.substr(at, close - at));
  at = close + 1;
  return true;
}

bool take_double_quoted(std::string_view text, size_t& at, std::string& word) {
  while (at < text.size()) {
    const char c = text[at++];
    if (c == '"') return true;
    if (c == '\\' && at < text.size() && escapes_in_double_quotes(text[at])) {
      word += text[at++];
    } else {
      word += c;
    }
  }
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> split_command_words(
    std::string_view text, std::string& error) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at++];
    if (is_blank(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\\') {
      if (at == text.size()) {
        error = "it ends in a backslash";
        return std::nullopt;
      }
      word += text[at++];
    } else if (c == '\'' && !take_single_quoted(text, at, word)) {
      error = "a ' is not closed";
      return std::nullopt;
    } else if (c == '"' && !take_double_quoted(text, at, word)) {
      error = "a \" is not closed";
      return std::nullopt;
    } else if (c != '\'' && c != '"') {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace tova
