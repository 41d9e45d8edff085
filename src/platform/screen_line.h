// The text in front of the cursor on the terminal's current line, as the
// console put it there: the prompt of the answer about to be typed, which a
// line editor has to show again when it redraws the line.
#pragma once

#include <string>
#include <string_view>

namespace tova {

class ScreenLine {
 public:
  // Text written to the terminal (in its character set): what follows its
  // last line end, or carriage return, stays.
  void add(std::string_view shown);
  // The line was ended on the screen (the Enter of an answer).
  void clear() { text_.clear(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace tova
