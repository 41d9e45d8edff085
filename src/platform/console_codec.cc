#include "platform/console_codec.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <wchar.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/char_conversion.h"
#include "text/ascii.h"
#include "text/box_continuation.h"
#include "text/gb_chars.h"

namespace tova {
namespace {

// Columns the terminal gives the UTF-8 character, -1 when it cannot tell.
int columns_of(std::string_view utf8_char) {
  mbstate_t state{};
  wchar_t wide;
  const size_t n = mbrtowc(&wide, utf8_char.data(), utf8_char.size(), &state);
  if (n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) return -1;
  return wcwidth(wide);
}

class Utf8Codec : public ConsoleCodec {
 public:
  Utf8Codec() : to_utf8_("UTF-8", "GB18030") {}

  bool valid() const { return to_utf8_.valid(); }

  bool is_utf8() const override { return true; }

  std::string to_screen(std::string_view gb_bytes) override {
    std::string text = std::move(held_back_);
    held_back_.clear();
    text.append(gb_bytes);
    std::string shown;
    shown.reserve(text.size() * 2);
    std::string_view rest = text;
    while (!rest.empty()) {
      const GbChar c = gb_char_at(rest);
      if (c.shape == GbShape::kUnfinished) {
        held_back_.assign(rest);
        break;
      }
      show_char(rest.substr(0, c.length), c.shape, shown);
      rest.remove_prefix(c.length);
    }
    return shown;
  }

  std::string finish_screen() override {
    std::string shown(held_back_.size(), '?');
    held_back_.clear();
    return shown;
  }

  std::string from_keyboard(std::string_view typed) override {
    std::string taken;
    while (!typed.empty()) {
      size_t length = typed_char_length(typed);
      if (length == 0) length = typed.size();  // cut short: one unknown char
      take_char(typed.substr(0, length), taken);
      typed.remove_prefix(length);
    }
    return taken;
  }

  size_t typed_char_length(std::string_view typed) override {
    mbstate_t state{};
    const size_t n = mbrlen(typed.data(), typed.size(), &state);
    if (n == static_cast<size_t>(-2)) return 0;
    if (n == static_cast<size_t>(-1) || n == 0) return 1;
    return n;
  }

 private:
  // A byte that begins no character, a character without a counterpart, or
  // one that the terminal would take for a control (C0 other than the line
  // ends and the tab, DEL, the C1 controls that four-byte forms give) shows
  // as one "?" per byte, so that nothing vanishes unseen, nothing in a text
  // acts on the terminal, and the columns behind it stay where they were.
  void show_char(std::string_view c, GbShape shape, std::string& shown) {
    if (is_control_char(c) && c != "\n" && c != "\r" && c != "\t") {
      shown.append(c.size(), '?');
      return;
    }
    if (shape == GbShape::kAscii) {
      shown.append(c);
      return;
    }
    Shown* kept = kept_for(c, shape);
    if (kept != nullptr && kept->length > 0) {
      shown.append(kept->bytes, kept->length);
      return;
    }
    const size_t start = shown.size();
    convert_char(c, shape, shown);
    if (kept != nullptr) kept->keep(std::string_view(shown).substr(start));
  }

  // A GB2312 character as it was shown the first time: the same every
  // time, and found much faster than converted again.
  struct Shown {
    char bytes[7];
    uint8_t length = 0;  // 0: not shown yet

    void keep(std::string_view text) {
      if (text.size() >= sizeof bytes) return;
      std::copy(text.begin(), text.end(), bytes);
      length = static_cast<uint8_t>(text.size());
    }
  };
  static constexpr unsigned char kFirstRow = 0xA1;
  static constexpr unsigned char kLastRow = 0xF7;
  static constexpr unsigned char kFirstCell = 0xA1;
  static constexpr unsigned char kLastCell = 0xFE;
  static constexpr size_t kCells = kLastCell - kFirstCell + 1;

  Shown* kept_for(std::string_view c, GbShape shape) {
    if (shape != GbShape::kDoubleByte) return nullptr;
    const auto row = static_cast<unsigned char>(c[0]);
    const auto cell = static_cast<unsigned char>(c[1]);
    if (row < kFirstRow || row > kLastRow || cell < kFirstCell) return nullptr;
    if (kept_.empty()) kept_.resize((kLastRow - kFirstRow + 1) * kCells);
    return &kept_[static_cast<size_t>(row - kFirstRow) * kCells +
                  (cell - kFirstCell)];
  }

  void convert_char(std::string_view c, GbShape shape, std::string& shown) {
    const size_t start = shown.size();
    if (shape == GbShape::kInvalid || !to_utf8_.append_converted(c, shown)) {
      shown.append(c.size(), '?');
      return;
    }
    // On paper and on a GB2312 screen a double-byte character takes two
    // columns; a UTF-8 terminal gives box drawing and the other ambiguous
    // width characters one.  The free column carries a box character's line
    // on to the right, else it stays blank.
    if (shape == GbShape::kDoubleByte &&
        columns_of(std::string_view(shown).substr(start)) == 1) {
      const std::string_view fill = right_continuation(c);
      if (fill.size() == 1 || !to_utf8_.append_converted(fill, shown)) {
        shown.push_back(' ');
      }
    }
  }

  void take_char(std::string_view c, std::string& taken) {
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) {
      taken.append(c);
      return;
    }
    // Opened at the first character typed: a program that only shows text
    // (tova-view, a report run) never needs it.
    if (!to_gb2312_) to_gb2312_.emplace("GB2312", "UTF-8");
    if (!to_gb2312_->append_converted(c, taken)) taken.push_back('?');
  }

  CharConversion to_utf8_;
  std::optional<CharConversion> to_gb2312_;
  std::string held_back_;    // the start of a character cut by the caller
  std::vector<Shown> kept_;  // by GB2312 row and cell, made when first asked
};

bool names_utf8(const char* locale_name) {
  const std::string name = upper_ascii_copy(locale_name);
  return name.find("UTF-8") != std::string::npos ||
         name.find("UTF8") != std::string::npos;
}

// The locale name the environment asks for character types, as setlocale
// reads it.
const char* requested_ctype_locale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

// The user's character-type locale.  A UTF-8 locale that is not installed
// still means a UTF-8 terminal: C.UTF-8 stands in for it.
void take_user_ctype_locale() {
  if (setlocale(LC_CTYPE, "") != nullptr) return;
  const char* requested = requested_ctype_locale();
  if (requested != nullptr && names_utf8(requested)) {
    setlocale(LC_CTYPE, "C.UTF-8");
  }
}

bool locale_is_utf8() {
  const char* charset = nl_langinfo(CODESET);
  return charset != nullptr && names_utf8(charset);
}

}  // namespace

std::unique_ptr<ConsoleCodec> make_utf8_codec() {
  auto codec = std::make_unique<Utf8Codec>();
  if (!codec->valid()) return nullptr;
  return codec;
}

std::unique_ptr<ConsoleCodec> make_locale_codec() {
  take_user_ctype_locale();
  if (locale_is_utf8()) {
    if (auto codec = make_utf8_codec()) return codec;
  }
  return std::make_unique<PassThroughCodec>();
}

}  // namespace tova
