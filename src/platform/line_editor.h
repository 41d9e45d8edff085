// Line editing of the answers typed at a terminal: the cursor keys move in
// the answer, Backspace removes whole characters, and no key's escape bytes
// end up in it.  The program proper knows only this interface; the editor
// itself (edit_line.h) is linked into the program alone.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tova {

class LineEditor {
 public:
  virtual ~LineEditor() = default;

  // Reads one answer on the terminal, behind what the current line already
  // shows.  The typed bytes come from `next_byte`, which gives -1 at the end
  // of input.  The answer comes in the terminal's character set, without
  // its line end; nullopt when Ctrl-D ended an empty answer (the line end is
  // then put on the screen) or the input ended.
  virtual std::optional<std::string> edit(
      const std::function<int()>& next_byte) = 0;

  // An answer was ended on the screen without the editor (typed ahead in
  // full during a key wait).
  virtual void line_ended() = 0;
};

}  // namespace tova
