/*
 * Checks how a template line is turned into columns, each with a start and width in bytes and a
 * field number, and how many printed lines a record's row needs. The tests build a small catalogue
 * with catalog_of(), because the parser needs the number of fields to tell markers from text and
 * their lengths to count lines. expect_columns() then compares the parsed columns in order; the
 * limits on column count and line length are checked directly on the pattern.
 */
#include "report/row_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/field_catalog.h"
#include "support/gb.h"

namespace tova {
namespace {

// A catalogue of `count` fields, field k being `lengths[k - 1]` bytes long
// (10 bytes where no length is given).
FieldCatalog catalog_of(int count, std::vector<int> lengths = {}) {
  FieldCatalog catalog;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    Field field;
    field.length = static_cast<uint8_t>(i < lengths.size() ? lengths[i] : 10);
    field.width = field.length;
    // The value buffer is one byte longer than the width and filled with NULs, so a value of full
    // width still has a terminator.
    field.value.assign(field.width + 1u, '\0');
    catalog.fields.push_back(std::move(field));
  }
  return catalog;
}

// `start` counts bytes from 0, `width` includes the marker itself, and `field` is the number
// written in the marker, counted from 1.
struct Expected {
  int start;
  int width;
  int field;
};

void expect_columns(const std::string& line, const FieldCatalog& catalog,
                    const std::vector<Expected>& expected) {
  const auto pattern = parse_row_pattern(line, catalog);
  ASSERT_TRUE(pattern.has_value()) << line;
  // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
  // helper; the calling test goes on with its next line.
  ASSERT_EQ(pattern->columns.size(), expected.size()) << line;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pattern->columns[i].start, expected[i].start)
        << line << " #" << i;
    EXPECT_EQ(pattern->columns[i].width, expected[i].width)
        << line << " #" << i;
    EXPECT_EQ(pattern->columns[i].field, expected[i].field)
        << line << " #" << i;
  }
}

TEST(RowPattern, ColumnsReachOverTheBlanksBehindTheMarker) {
  const auto catalog = catalog_of(12);
  const std::string bar = testing::gb("│");
  expect_columns("|*1    " + bar, catalog, {{1, 6, 1}});
  expect_columns("|*12    " + bar, catalog, {{1, 7, 12}});
  // Blanks (or nothing) up to the line's end widen the last column by 30.
  expect_columns("|*1   ", catalog, {{1, 35, 1}});
  expect_columns("|*1", catalog, {{1, 32, 1}});
  // A leading zero: the column is "*0" alone for field 1, whose digit and
  // the blanks behind it stay as text.
  expect_columns("|*01  |", catalog, {{1, 2, 1}});
}

// A column that runs up to the next marker moves one byte to the left and keeps its width. In "|
// *1  *2 |" the first would cover bytes 2 to 5 and touch the marker at 6, so it covers 1 to 4 and
// byte 5 stays template text.
TEST(RowPattern, TouchingColumnsKeepOneTemplateByteBetweenThem) {
  const auto catalog = catalog_of(3);
  expect_columns("| *1  *2 |", catalog, {{1, 4, 1}, {6, 3, 2}});
  expect_columns("| *1*2*3|", catalog, {{1, 2, 1}, {3, 2, 2}, {6, 2, 3}});
  // A first column at byte 0 stays there.
  expect_columns("*1*2 |", catalog, {{0, 2, 1}, {2, 3, 2}});
}

TEST(RowPattern, MarkersThatNameNoFieldAreText) {
  const auto catalog = catalog_of(5);
  expect_columns("*9 *A *  *40000 *70000 *5 |", catalog, {{23, 3, 5}});
  // A line in which no marker names a field yields no pattern at all, rather than one with an
  // empty column list.
  EXPECT_FALSE(parse_row_pattern("*9 *A * |", catalog).has_value());
  EXPECT_FALSE(parse_row_pattern("no markers", catalog).has_value());
}

TEST(RowPattern, KeepsAtMost128Columns) {
  const auto catalog = catalog_of(1);
  std::string line;
  for (int i = 0; i < 130; ++i) line += "*1 |";
  const auto pattern = parse_row_pattern(line, catalog);
  ASSERT_TRUE(pattern.has_value());
  EXPECT_EQ(pattern->columns.size(), 128u);
  // Each "*1 |" takes four bytes, so the 128th column starts at 127 * 4 = 508. The two markers
  // behind it are dropped without the line being refused.
  EXPECT_EQ(pattern->columns.back().start, 127 * 4);
}

// The first line of a value uses the full column width and each further line one byte less; the
// column needing the most lines sets the row's height. A 5-byte value in 4 bytes thus takes two
// lines, 4 + 3.
TEST(RowPattern, CountsTheLinesTheLongestValueNeeds) {
  const struct {
    std::string line;
    std::vector<int> lengths;
    int lines;
  } cases[] = {
      {"*1  |", {10}, 3},  // 4 bytes wide: 4 + 3 + 3
      {"*1  |", {4}, 1},
      {"*1  |", {5}, 2},
      {"*1 |*2        |", {3, 30}, 4},  // 10 wide: 10 + 9 + 9 + 9
      {"*0 |", {}, 2},                  // a record number is 4 bytes long
      {"*0   |", {}, 1},
  };
  for (const auto& c : cases) {
    const auto pattern = parse_row_pattern(c.line, catalog_of(2, c.lengths));
    ASSERT_TRUE(pattern.has_value()) << c.line;
    EXPECT_EQ(pattern->lines_per_row, c.lines) << c.line;
  }
}

// The marker starts at byte 1480, and the usual widening would carry the column to 1480 + 2 + 30 =
// 1512, so the width has to be cut at the limit.
TEST(RowPattern, AWidenedLastColumnStopsBeforeTheEndOfTheWorkLine) {
  const std::string line = std::string(1480, '-') + "*1";
  const auto pattern = parse_row_pattern(line, catalog_of(1));
  ASSERT_TRUE(pattern.has_value());
  EXPECT_EQ(pattern->columns[0].start + pattern->columns[0].width,
            RowPattern::kLineEnd);
}

}  // namespace
}  // namespace tova
