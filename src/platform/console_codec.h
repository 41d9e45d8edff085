// The conversion between the program's GB2312 console texts and the
// terminal's character set.  In a UTF-8 locale texts are shown as UTF-8 and
// typed answers taken into GB2312; in every other locale bytes pass unchanged
// both ways.  Files never pass through here.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tova {

class ConsoleCodec {
 public:
  virtual ~ConsoleCodec() = default;
  // True when the terminal's character set is UTF-8 and texts are converted;
  // the same locale decision spells file names (dos_names.h).
  virtual bool is_utf8() const = 0;
  // GB2312 text on its way to the screen.  A character whose bytes are split
  // between two calls comes out whole with the second.
  virtual std::string to_screen(std::string_view gb_bytes) = 0;
  // What to_screen still holds back of an unfinished character, for the end
  // of the output.
  virtual std::string finish_screen() { return {}; }
  // A typed answer on its way into the program.
  virtual std::string from_keyboard(std::string_view typed) = 0;
  // The number of bytes of the typed character that begins `typed` (not
  // empty); 0 when `typed` ends inside that character.
  virtual size_t typed_char_length(std::string_view typed) = 0;
};

// Bytes pass unchanged; every byte is a character of its own.
class PassThroughCodec : public ConsoleCodec {
 public:
  bool is_utf8() const override { return false; }
  std::string to_screen(std::string_view gb_bytes) override {
    return std::string(gb_bytes);
  }
  std::string from_keyboard(std::string_view typed) override {
    return std::string(typed);
  }
  size_t typed_char_length(std::string_view) override { return 1; }
};

// The codec for the user's locale: sets the character-type locale from the
// environment (setlocale) and converts when its character set is UTF-8.
std::unique_ptr<ConsoleCodec> make_locale_codec();

// The UTF-8 codec, for a process whose character-type locale is already a
// UTF-8 one (character widths come from it).  nullptr when the C library
// cannot convert from GB18030 to UTF-8; a typed character that it cannot
// take into GB2312 becomes "?".
std::unique_ptr<ConsoleCodec> make_utf8_codec();

}  // namespace tova
