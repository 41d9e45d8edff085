// The conversion between the program's GB2312 console texts and the
// terminal's character set.  In a locale that is not UTF-8, bytes pass
// unchanged both ways.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tova {

class ConsoleCodec {
 public:
  virtual ~ConsoleCodec() = default;
  // GB2312 text on its way to the screen.
  virtual std::string to_screen(std::string_view gb_bytes) = 0;
  // A typed answer on its way into the program.
  virtual std::string from_keyboard(std::string_view typed) = 0;
};

// Bytes pass unchanged.
class PassThroughCodec : public ConsoleCodec {
 public:
  std::string to_screen(std::string_view gb_bytes) override {
    return std::string(gb_bytes);
  }
  std::string from_keyboard(std::string_view typed) override {
    return std::string(typed);
  }
};

// The codec for this process's locale (setlocale and nl_langinfo).
std::unique_ptr<ConsoleCodec> make_locale_codec();

}  // namespace tova
