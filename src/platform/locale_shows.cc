#include "platform/locale_shows.h"

#include <langinfo.h>

#include <string>
#include <string_view>

#include "text/ascii.h"

namespace tova {

const char* locale_character_set() {
  const char* charset = nl_langinfo(CODESET);
  return charset != nullptr ? charset : "";
}

bool character_set_shows_chinese(std::string_view charset) {
  const std::string name = upper_ascii_copy(charset);
  for (const std::string_view shown :
       {"UTF-8", "UTF8", "GB2312", "GBK", "GB18030", "EUC-CN", "EUCCN"}) {
    if (name.find(shown) != std::string::npos) return true;
  }
  return false;
}

bool locale_shows_chinese() {
  return character_set_shows_chinese(locale_character_set());
}

}  // namespace tova
