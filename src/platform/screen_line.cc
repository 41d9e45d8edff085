/*
 * Joins successive pieces until a CR or LF, which drops everything before it.
 */
#include "platform/screen_line.h"

namespace tova {

void ScreenLine::add(std::string_view shown) {
  const size_t end = shown.find_last_of("\r\n");
  if (end == std::string_view::npos) {
    text_.append(shown);
  } else {
    text_.assign(shown.substr(end + 1));
  }
}

}  // namespace tova
