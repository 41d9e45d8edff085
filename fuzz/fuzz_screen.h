// What the fuzz targets of the console and of tova-view accept as text for
// a UTF-8 terminal: nothing in it may act on the terminal.
#pragma once

#include <string_view>

namespace tova::fuzz {

// A byte that acts on any terminal: a C0 control but the line end, the tab
// and (where `carriage_return`) the carriage return, or DEL.
inline bool acts_on_terminal(char c, bool carriage_return) {
  const auto b = static_cast<unsigned char>(c);
  const bool allowed = b == '\n' || b == '\t' || (carriage_return && b == '\r');
  return (b < 0x20 && !allowed) || b == 0x7F;
}

// UTF-8 text without a byte that acts on the terminal and without a C1
// control (U+0080 to U+009F: C2 80 to C2 9F).
inline bool is_inert_screen_text(std::string_view text, bool carriage_return) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (acts_on_terminal(text[i], carriage_return)) return false;
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return false;
    }
  }
  return true;
}

}  // namespace tova::fuzz
