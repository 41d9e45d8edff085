// The syntax of ESC/P commands: which bytes behind an ESC are the command's,
// for commands of fixed and of variable length.
#include "text/escp_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tova {
namespace {

using namespace std::string_view_literals;
using Step = EscpCommandReader::Step;

// The steps of `bytes` (behind an ESC) as letters: p a part, C complete,
// d data; then '.' for each byte behind the command's end.
std::string steps_of(std::string_view bytes) {
  EscpCommandReader reader;
  reader.start();
  std::string steps;
  for (char c : bytes) {
    if (!reader.in_command()) {
      steps += '.';
      continue;
    }
    switch (reader.take(static_cast<unsigned char>(c))) {
      case Step::kPart:
        steps += 'p';
        break;
      case Step::kComplete:
        steps += 'C';
        break;
      case Step::kData:
        steps += 'd';
        break;
    }
  }
  return steps;
}

TEST(EscpCommandReader, TellsTheBytesOfACommandFromTheTextBehindIt) {
  const struct {
    std::string_view bytes;
    std::string steps;
  } cases[] = {
      {"E."sv, "C."},                             // no parameters
      {"-\x01x"sv, "pC."},                        // one
      {"$\x10\x00x"sv, "ppC."},                   // two
      {"C\x0C\r\n"sv, "pC.."},                    // a form of 12 lines
      {"C\x00\x0B\r"sv, "ppC."},                  // ESC C 0 n: 11 inches
      {"K\x03\x00\r\n\x0C."sv, "ppCddd."},        // graphics: 3 data bytes
      {"*\x21\x02\x00......x"sv, "pppCdddddd."},  // 3 bytes a column
      {"D\x08\x10\x00x"sv, "Cddd."},              // tab stops up to NUL
      {"\x1b"
       "E"sv,
       "C."},  // ESC ESC: a command of its own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steps_of(c.bytes), c.steps)
        << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(EscpCommandReader, GivesTheCommandAndItsParameters) {
  EscpCommandReader reader;
  reader.start();
  EXPECT_TRUE(reader.in_command());
  EXPECT_EQ(reader.take('C'), Step::kPart);
  EXPECT_EQ(reader.take(0), Step::kPart);
  EXPECT_EQ(reader.take(11), Step::kComplete);
  EXPECT_EQ(reader.command(), 'C');
  EXPECT_EQ(reader.parameters(), "\x00\x0B"sv);
  EXPECT_FALSE(reader.data_follows());
  EXPECT_FALSE(reader.in_command());
  reader.start();
  reader.take('L');
  reader.take(1);
  EXPECT_EQ(reader.take(0), Step::kComplete);
  EXPECT_TRUE(reader.data_follows());
}

// The low byte first; a word that the parameters do not hold whole is 0.
TEST(ParameterWord, ReadsTheLowByteFirstWithinTheParameters) {
  EXPECT_EQ(parameter_word("\x10\x02"sv, 0), 0x0210u);
  EXPECT_EQ(parameter_word("\x21\xff\xff"sv, 1), 0xFFFFu);
  EXPECT_EQ(parameter_word("\x21\x02"sv, 1), 0u);
  EXPECT_EQ(parameter_word("\x21\x02"sv, 2), 0u);
  EXPECT_EQ(parameter_word(""sv, 0), 0u);
}

}  // namespace
}  // namespace tova
