#include "platform/locale_shows.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

// A UTF-8 console converts the GB2312 texts, a GB2312 one (or a superset)
// shows them as they are; any other shows stray bytes, and so does a UTF-8
// one whose console cannot convert.
TEST(CharacterSetShowsChinese, InUtf8AndTheGbSetsAlone) {
  const struct {
    const char* charset;
    bool console_converts;
    bool shows;
  } cases[] = {
      {"UTF-8", true, true},        {"utf8", true, true},
      {"GB2312", false, true},      {"GBK", false, true},
      {"GB18030", false, true},     {"EUC-CN", false, true},
      {"eucCN", false, true},       {"ANSI_X3.4-1968", false, false},
      {"ISO-8859-1", false, false}, {"BIG5", false, false},
      {"", false, false},           {"UTF-8", false, false},
      {"utf8", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(character_set_shows_chinese(c.charset, c.console_converts),
              c.shows)
        << c.charset << " " << c.console_converts;
  }
}

}  // namespace
}  // namespace tova
