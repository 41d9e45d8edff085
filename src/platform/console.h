// The console as the program sees it: bytes written to standard output, in
// call order.  Texts are GB2312; a console in a UTF-8 locale converts them
// on the way out (console_codec.h), files never do.
#pragma once

#include <memory>
#include <string_view>

namespace tova {

class ConsoleCodec;
class ScreenLine;

class Console {
 public:
  virtual ~Console() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Standard output.  Nothing is held back: every write reaches the terminal at
// once, so prompts are on the screen before the program waits for input.
// Only the first half of a double-byte character cut by the caller waits for
// its second half, or for the end of the console.  What it shows is also
// added to `screen_line` when one is given, for the line editor.
class StdoutConsole : public Console {
 public:
  explicit StdoutConsole(std::unique_ptr<ConsoleCodec> codec,
                         ScreenLine* screen_line = nullptr);
  ~StdoutConsole() override;
  void write(std::string_view bytes) override;

 private:
  std::unique_ptr<ConsoleCodec> codec_;
  ScreenLine* screen_line_;
};

}  // namespace tova
