#include "platform/locale_shows.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

// A UTF-8 console converts the GB2312 texts, a GB2312 one (or a superset)
// shows them as they are; any other shows stray bytes.
TEST(CharacterSetShowsChinese, InUtf8AndTheGbSetsAlone) {
  const struct {
    const char* charset;
    bool shows;
  } cases[] = {
      {"UTF-8", true},           {"utf8", true},
      {"GB2312", true},          {"GBK", true},
      {"GB18030", true},         {"EUC-CN", true},
      {"ANSI_X3.4-1968", false}, {"ISO-8859-1", false},
      {"BIG5", false},           {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(character_set_shows_chinese(c.charset), c.shows) << c.charset;
  }
}

}  // namespace
}  // namespace tova
