// The text form of printer code tables: what it accepts, what it refuses
// with which line, and that showing a table and building it again keeps
// every code.

#include "printer/code_text.h"

#include <gtest/gtest.h>

#include <variant>

#include "printer/printer_support.h"
#include "support/files.h"

namespace tova::testing {
namespace {

// Parses text that is expected to be good. On an error it records a failure with the line and
// message and returns a zeroed table, so the calling test runs on instead of throwing from
// std::get.
PrinterCodeTable parsed(std::string_view text) {
  const auto result = parse_code_text(text);
  if (const auto* error = std::get_if<CodeTextError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<PrinterCodeTable>(result);
}

// Copies the bytes by iterator, so codes containing NUL keep their full length. A letter without a
// code gives an empty string.
std::string area(const PrinterCodeTable& table, char letter) {
  const auto bytes = code_area(table, letter);
  return std::string(bytes.begin(), bytes.end());
}

// What every letter puts out: its parameters and code bytes, for comparing
// two tables.
std::vector<std::string> meaning(const PrinterCodeTable& table) {
  // Raw tables cannot be compared after a rebuild, because the codes are packed anew and the
  // entries change. Each letter is reduced to its effect instead: "1x3:" plus the code bytes with
  // a descriptor, "none:" plus the bytes without one, and "" for no code.
  std::vector<std::string> letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string code = area(table, letter);
    std::string parameters = "none";
    if (const auto d = code.empty()
                           ? std::nullopt
                           : descriptor_of(static_cast<uint8_t>(code[0]))) {
      parameters = std::to_string(d->count) + "x" + std::to_string(d->digits);
      // The descriptor byte is dropped since its count and digits already stand in the result. Two
      // bytes that differ just in the ignored bit then compare equal.
      code.erase(0, 1);
    }
    // A descriptor with nothing behind it still counts as a code and gives, say, "0x1:", which
    // must not be confused with a letter that has none.
    letters.push_back(
        code.empty() && parameters == "none" ? "" : parameters + ":" + code);
  }
  return letters;
}

TEST(ParseCodeTextTest, ReadsNamesHexAndText) {
  const PrinterCodeTable table = parsed(
      "# a comment\n"
      "\n"
      "b  ESC \"E\"        # bold\r\n"
      "  L args=1x3 esc \"3\"\n"
      "Z 0x00 0xff 0X1b SP DEL nul FF\"a #b\"\n"
      "a\tSI\n");
  EXPECT_EQ(area(table, 'B'),
            "\x1B"
            "E");
  EXPECT_EQ(area(table, 'L'),
            "M\x1B"
            "3");
  // The length of 11 is given because the string contains NULs. The '#' inside the quotes is text
  // and starts no comment, and a quoted part may follow a name without a blank between them.
  EXPECT_EQ(area(table, 'Z'), std::string("\0\xFF\x1B \x7F\0\x0C"
                                          "a #b",
                                          11));
  EXPECT_EQ(area(table, 'A'), "\x0F");
  EXPECT_EQ(area(table, 'C'), "");
}

TEST(ParseCodeTextTest, LaysTheCodesOutInLetterOrder) {
  // C is given first, yet A's two bytes go to 27 and 28 and C's to 29. The entries are offsets
  // plus 11: A 38, B and C 40, and 41 from D on, so letters without a code have equal neighbours.
  const PrinterCodeTable table = parsed("C 0x03\nA 0x01 0x01\n");
  const uint8_t entries[27] = {38, 40, 40, 41, 41, 41, 41, 41, 41,
                               41, 41, 41, 41, 41, 41, 41, 41, 41,
                               41, 41, 41, 41, 41, 41, 41, 41, 41};
  for (size_t i = 0; i < 27; ++i) EXPECT_EQ(table.bytes[i], entries[i]) << i;
  EXPECT_EQ(table.bytes[27], 1);
  EXPECT_EQ(table.bytes[29], 3);
}

TEST(ParseCodeTextTest, DescriptorsOfEveryShape) {
  const PrinterCodeTable table =
      parsed("A args=0x0 \"AB\"\nB args=3x3 ESC\nC args=1x2\n");
  // 0x0 is written as 'P', which keeps the following "AB" from being read as a descriptor. C shows
  // that args alone, without any code bytes, is accepted.
  EXPECT_EQ(area(table, 'A'), "PAB");
  EXPECT_EQ(area(table, 'B'), "O\x1B");
  EXPECT_EQ(area(table, 'C'), "I");
}

TEST(ParseCodeTextTest, FillsTheTableToTheLastByte) {
  std::string text = "A";
  // The 27 entries leave 200 - 27 = 173 bytes for codes. Filling them all brings the end entry to
  // 38 + 173 = 211, the highest value a reader accepts.
  for (int i = 0; i < 173; ++i) text += " 0x01";
  const PrinterCodeTable table = parsed(text);
  EXPECT_EQ(table.bytes[26], 211);
  EXPECT_EQ(area(table, 'A').size(), 173u);
}

TEST(ParseCodeTextTest, RefusesBadLinesWithTheirNumber) {
  struct Case {
    std::string text;
    int line;
    std::string says;
  };
  std::string too_long = "A";
  for (int i = 0; i < 100; ++i) too_long += " 0x01";
  too_long += "\n# fine so far\nB";
  for (int i = 0; i < 74; ++i) too_long += " 0x01";
  const Case cases[] = {
      {"1B 57\n", 1, "expected a letter"},
      {"AB ESC\n", 1, "expected a letter"},
      {"\n\"A\" ESC\n", 2, "expected a letter"},
      {"\xB0\xA1 ESC\n", 1, "expected a letter"},
      {"A ESC\nB 1B\n", 2, "unknown code byte '1B'"},
      {"A 0x\n", 1, "unknown code byte"},
      {"A 0x123\n", 1, "unknown code byte"},
      {"A ESCAPE\n", 1, "unknown code byte"},
      {"A \"open\n", 1, "missing closing quote"},
      {"A \"\xB0\xA1\"\n", 1, "0xB0"},
      {"A \"tab\there\"\n", 1, "0x09"},
      {"A\n", 1, "has no code"},
      {"A \"\"\n", 1, "has no code"},
      {"A ESC\n\na FF\n", 3, "given twice (first on line 1)"},
      {"A args=4x1 ESC\n", 1, "bad parameter descriptor"},
      {"A args=1y1 ESC\n", 1, "bad parameter descriptor"},
      {"A args= ESC\n", 1, "bad parameter descriptor"},
      {"A ESC args=1x1\n", 1, "right after the letter"},
      {"A \"A\"\n", 1, "read as a parameter descriptor"},
      {"A 0x5D\n", 1, "read as a parameter descriptor"},
      {too_long, 3, "174 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = parse_code_text(c.text);
    const auto* error = std::get_if<CodeTextError>(&result);
    // Ends the test here when the text was accepted, because the checks below dereference the
    // pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, c.line);
    // Only a part of the message is compared, so its wording around that part may change freely.
    EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
  }
}

TEST(ParseCodeTextTest, AcceptsAFirstByteJustOutsideTheDescriptors) {
  // 64 and 94 border the descriptor range, so as first bytes they need no args in front, unlike
  // "A" or 0x5D in the refused cases.
  const PrinterCodeTable table = parsed("A \"@\"\nB \"^\"\n");
  EXPECT_EQ(area(table, 'A'), "@");
  EXPECT_EQ(area(table, 'B'), "^");
}

TEST(FormatCodeTextTest, ShowsEveryLetterWithACode) {
  const PrinterCodeTable table = parsed(
      "D args=1x2 ESC \"l\"\nB ESC \"W\" 0x01\nQ 0xB0 0x22 \" x\" DEL\n");
  const std::string text = format_code_text(table);
  // The leading newline ties each match to the start of a line. 0x01 comes back under its name
  // SOH, while the quote character has to be shown as 0x22 because it would close a quoted text.
  EXPECT_NE(text.find("\nB ESC \"W\" SOH\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nD args=1x2 ESC \"l\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nQ 0xB0 0x22 \" x\" DEL\n"), std::string::npos) << text;
}

// Tables made by other means than tova-codes, shown and built again.
TEST(FormatCodeTextTest, ShowingAndBuildingKeepsEveryCode) {
  std::vector<PrinterCodeTable> tables;
  // Random-looking bytes; entries that overlap, fall, or point outside the
  // table.
  PrinterCodeTable mixed;
  // Filling starts at 27, behind the entries, which are set separately below.
  for (size_t i = 27; i < 200; ++i) {
    mixed.bytes[i] = static_cast<uint8_t>((i * 73 + 41) % 256);
  }
  // A (38 to 45), D (40 to 60) and E (60 to 70) have codes, and A and D share five bytes. C falls
  // from 45 to 40, F ends at 250 and K starts at 5, so these have none. Written out separately,
  // the codes need 7 + 20 + 10 = 37 bytes and fit.
  const uint8_t entries[27] = {38, 45, 45, 40, 60, 70, 250, 70, 70,
                               70, 5,  70, 70, 70, 70, 70,  70, 70,
                               70, 70, 70, 70, 70, 70, 70,  70, 70};
  std::copy(std::begin(entries), std::end(entries), mixed.bytes.begin());
  tables.push_back(mixed);
  // Descriptors with the ignored bit, and a descriptor alone.
  PrinterCodeTable descriptors = table_with_code('C', "\x5D\x1B");
  tables.push_back(descriptors);
  tables.push_back(table_with_code('Z', "T"));
  // The 'P' must survive as args=0x0; without it the 'A' behind it would become a descriptor when
  // the text is read again.
  tables.push_back(table_with_code('A', "P\x41\x42"));
  // NUL, quote, '#' and 0xFF each test the quoting; the explicit length keeps the leading NUL from
  // ending the string.
  tables.push_back(table_with_code('K', std::string("\0\"#\xFF", 4)));
  tables.push_back(PrinterCodeTable{});
  for (const auto& table : tables) {
    const std::string text = format_code_text(table);
    SCOPED_TRACE(text);
    EXPECT_EQ(meaning(parsed(text)), meaning(table));
    // The text is stable after one round: building it and showing it again gives the same
    // characters, even where the table's bytes were rearranged.
    EXPECT_EQ(format_code_text(parsed(text)), text);
  }
}

TEST(DefaultTableTest, BuildsAndKeepsItsCodes) {
  const std::string text =
      read_file(std::string(TOVA_SOURCE_DIR) + "/data/escp-codes.txt");
  const PrinterCodeTable table = parsed(text);
  EXPECT_EQ(area(table, 'B'),
            "\x1B"
            "E");
  EXPECT_EQ(area(table, 'F'), "\x0C");
  EXPECT_EQ(area(table, 'L'),
            "M\x1B"
            "3");
  EXPECT_EQ(area(table, 'U'), "\x1B-\x01");
  // The shipped table must give each of the 26 letters a code, so removing a line from the data
  // file fails here.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_FALSE(area(table, letter).empty()) << letter;
  }
  EXPECT_EQ(format_code_text(parsed(format_code_text(table))),
            format_code_text(table));
}

}  // namespace
}  // namespace tova::testing
