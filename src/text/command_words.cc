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

}  // namespace

std::optional<std::vector<std::string>> split_command_words(
    std::string_view text, std::string& error) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i++];
    if (is_blank(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
      continue;
    }
    in_word = true;
    if (c == '\\') {
      if (i == text.size()) {
        error = "it ends in a backslash";
        return std::nullopt;
      }
      word += text[i++];
    } else if (c == '\'') {
      const size_t close = text.find('\'', i);
      if (close == std::string_view::npos) {
        error = "a ' is not closed";
        return std::nullopt;
      }
      word.append(text.substr(i, close - i));
      i = close + 1;
    } else if (c == '"') {
      for (;;) {
        if (i == text.size()) {
          error = "a \" is not closed";
          return std::nullopt;
        }
        const char q = text[i++];
        if (q == '"') break;
        if (q == '\\' && i < text.size() && escapes_in_double_quotes(text[i])) {
          word += text[i++];
        } else {
          word += q;
        }
      }
    } else {
      word += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

}  // namespace tova
