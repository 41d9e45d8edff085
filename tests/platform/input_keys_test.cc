/*
 * Checks how key_at_front takes the first key off a queue of typed bytes: the code it gives, the
 * bytes it uses up and whether the key is complete. Each test passes expect_keys a table of queues
 * together with a codec. The pass-through codec leaves bytes as single keys, while the UTF-8 codec
 * joins the bytes of a character into one key.
 */
#include "platform/input_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console_codec.h"
#include "support/locale.h"

namespace tova {
namespace {

// One queue and the key expected at its front. The length counts queued bytes, not characters, and
// whatever lies behind it belongs to the next key. An incomplete key is one that further bytes
// could still change.
struct KeyCase {
  std::string queued;
  unsigned char code;
  size_t length;
  bool complete;
};

void expect_keys(ConsoleCodec& codec, const std::vector<KeyCase>& cases) {
  for (const auto& c : cases) {
    // Printed with escapes, so that a failing case with control bytes stays readable.
    SCOPED_TRACE(::testing::PrintToString(c.queued));
    const TypedKey key = key_at_front(c.queued, codec);
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.length, c.length);
    EXPECT_EQ(key.complete, c.complete);
  }
}

// Code 0 stands for a key without a character, but its length still has to cover the whole
// sequence: "\x1b[15~q" gives 5 and leaves the q queued. In "\x1b[1\x03" the length stops at 3, so
// the break key behind the broken sequence is not swallowed.
TEST(KeyAtFront, ReadsEscapeSequencesAsOneKeyWithoutCode) {
  PassThroughCodec codec;
  expect_keys(codec, {
                         {"q", 'q', 1, true},
                         {"\r\n", '\r', 1, true},
                         {"\x03x", 0, 1, true},  // the break key
                         {"\x1b[Ax", 0, 3, true},
                         {"\x1bOP", 0, 3, true},
                         {"\x1b[15~q", 0, 5, true},
                         {"\x1b[1;5C", 0, 6, true},
                         {"\x1b[[A", 0, 4, true},  // Linux console F1
                         {"\x1bOQ\x1bOR", 0, 3, true},
                         // Escape alone, or before another key.
                         {"\x1b", 27, 1, false},
                         {"\x1bx", 27, 1, true},
                         {"\x1b\x1b[A", 27, 1, true},
                         // Sequences not yet ended.
                         {"\x1b[", 0, 2, false},
                         {"\x1b[15", 0, 4, false},
                         {"\x1bO", 0, 2, false},
                         {"\x1b[[", 0, 3, false},
                         // A byte that cannot stand in a sequence ends it.
                         {"\x1b[1\x03", 0, 3, true},
                         {"\x1b[\xD6\xD0", 0, 2, true},
                     });
}

TEST(KeyAtFront, TakesBytesOneByOneOutsideUtf8) {
  PassThroughCodec codec;
  expect_keys(codec, {
                         {"\xD6\xD0", 0xD6, 1, true},
                         {"\xD0", 0xD0, 1, true},
                         {"\xFF", 0xFF, 1, true},
                     });
}

// The code comes from the GB2312 form and the length from the typed UTF-8 form: 中 is D6 D0 in
// GB2312, hence 0xD6, but takes three bytes off the queue.
TEST(KeyAtFront, TakesAUtf8CharacterAsOneKeyOfItsGb2312LeadByte) {
  testing::ScopedCtypeLocale locale("C.UTF-8");
  if (!locale.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  auto codec = make_utf8_codec();
  ASSERT_NE(codec, nullptr);
  expect_keys(*codec, {
                          {"中x", 0xD6, 3, true},
                          {"┌", 0xA9, 3, true},
                          {"€", '?', 3, true},  // not in GB2312
                          {"😀", '?', 4, true},
                          {"\xE4\xB8", '?', 2, false},  // more to come
                          {"\xFF"
                           "a",
                           '?', 1, true},
                          {"a中", 'a', 1, true},
                      });
}

}  // namespace
}  // namespace tova
