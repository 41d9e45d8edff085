/*
 * Serves lines and single keys from one script; both advance the shared pos_, so their order of
 * calls matters.
 */
#include "support/fake_platform.h"

namespace tova::testing {

bool ScriptedInput::read_line(std::string& line) {
  line.clear();
  if (pos_ >= script_.size()) return false;
  size_t end = script_.find('\n', pos_);
  // A last line without a newline still counts as an answer.
  if (end == std::string::npos) end = script_.size();
  for (size_t i = pos_; i < end; ++i) {
    if (script_[i] != '\r') line.push_back(script_[i]);
  }
  pos_ = end < script_.size() ? end + 1 : end;
  return true;
}

std::optional<unsigned char> ScriptedInput::wait_key() {
  if (pos_ >= script_.size()) return std::nullopt;
  return static_cast<unsigned char>(script_[pos_++]);
}

unsigned char ScriptedInput::peek_key() {
  // 0 means no key is waiting; pos_ stays put.
  if (pos_ >= script_.size()) return 0;
  return static_cast<unsigned char>(script_[pos_]);
}

}  // namespace tova::testing
