// Whether the terminal's locale shows the program's GB2312 texts as
// Chinese, for the hint that tells a user in another locale where they do.
#pragma once

#include <string_view>

namespace tova {

// True when the console converts the texts (ConsoleCodec::is_utf8, which
// alone decides whether the locale is a UTF-8 one) and in a locale whose
// character set is GB2312 or a superset of it (GBK, GB18030, EUC-CN: the
// bytes show as they are); false in any other, such as the C locale,
// Latin-1 or a UTF-8 locale whose conversion the C library lacks, where the
// texts show as stray bytes.  The character-type locale must be set
// (make_locale_codec sets it).
bool locale_shows_chinese(bool console_converts);

// The rule of locale_shows_chinese for a character set's name, as the C
// library names it (nl_langinfo(CODESET)).
bool character_set_shows_chinese(std::string_view charset,
                                 bool console_converts);

// The locale's character set as the C library names it.
const char* locale_character_set();

}  // namespace tova
