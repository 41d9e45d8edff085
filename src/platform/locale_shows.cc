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

// A UTF-8 character set is left to the console, which knows whether it
// converts; these show the GB2312 bytes as they are.
bool character_set_shows_chinese(std::string_view charset,
                                 bool console_converts) {
  if (console_converts) return true;
  const std::string name = upper_ascii_copy(charset);
  for (const std::string_view shown :
       {"GB2312", "GBK", "GB18030", "EUC-CN", "EUCCN"}) {
    if (name.find(shown) != std::string::npos) return true;
  }
  return false;
}

bool locale_shows_chinese(bool console_converts) {
  return character_set_shows_chinese(locale_character_set(), console_converts);
}

}  // namespace tova
