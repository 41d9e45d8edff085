// The placeholders of multi-dimensional templates: which forms are read,
// and how much of the line each one covers.
#include <gtest/gtest.h>

#include <string>

#include "report/multi_placeholder.h"

namespace tova {
namespace {

using Kind = MultiPlaceholder::Kind;

TEST(MultiPlaceholder, ReadsTheFormsAndTheirCanonicalLength) {
  const struct {
    std::string text;
    Kind kind;
    int field;
    int offset;
    size_t length;
  } cases[] = {
      {"*#", Kind::kDate, 0, 0, 2},
      {"*^  ", Kind::kPageLabel, 0, 0, 2},
      {"*1", Kind::kField, 1, 0, 2},
      {"*12  |", Kind::kField, 12, 0, 3},
      {"*128", Kind::kField, 128, 0, 4},
      {"*0", Kind::kField, 0, 0, 2},
      {"*3+1 ", Kind::kField, 3, 1, 4},
      {"*3-12", Kind::kField, 3, -12, 5},
      {"*3+0", Kind::kField, 3, 0, 4},
      // A sign without a digit behind it is text behind the placeholder.
      {"*3+", Kind::kField, 3, 0, 2},
      {"*3- 1", Kind::kField, 3, 0, 2},
      {"*3+-1", Kind::kField, 3, 0, 2},
      // Leading zeros are not part of the canonical form: the placeholder
      // covers "*0" of "*01", and the sign of "*01+2" is not behind it.
      {"*01", Kind::kField, 1, 0, 2},
      {"*01+2", Kind::kField, 1, 0, 2},
      {"*1+02", Kind::kField, 1, 2, 4},
      // Numbers keep their low 16 bits: 65537 reads as 1.
      {"*65537", Kind::kField, 1, 0, 2},
      {"*2+65538", Kind::kField, 2, 2, 4},
      // Offsets above 127 are taken as written.
      {"*2+300", Kind::kField, 2, 300, 6},
      {"*2-65535", Kind::kField, 2, -65535, 8},
      {"*129", Kind::kText, 0, 0, 0},
      {"*40000", Kind::kText, 0, 0, 0},
      {"* 1", Kind::kText, 0, 0, 0},
      {"*a", Kind::kText, 0, 0, 0},
      {"*-1", Kind::kText, 0, 0, 0},
      {"*", Kind::kText, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const MultiPlaceholder ph =
        read_multi_placeholder(c.text.c_str(), kFieldsOfEveryTable);
    EXPECT_EQ(ph.kind, c.kind) << c.text;
    EXPECT_EQ(ph.field, c.field) << c.text;
    EXPECT_EQ(ph.offset, c.offset) << c.text;
    EXPECT_EQ(ph.length, c.length) << c.text;
  }
}

TEST(MultiPlaceholder, ReachesTheFieldsOfAWideTable) {
  struct Case {
    size_t field_count;
    const char* text;
    bool is_field;
  };
  // Up to 128 every table reads the number as a field; above it, only a
  // table that has that many fields.
  const Case cases[] = {
      {5, "*128", true},   {5, "*129", false},   {128, "*129", false},
      {129, "*129", true}, {129, "*130", false}, {200, "*200", true},
      {255, "*255", true}, {255, "*256", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field_count) + " " + c.text);
    const MultiPlaceholder ph = read_multi_placeholder(
        c.text, highest_placeholder_field(c.field_count));
    EXPECT_EQ(ph.kind == MultiPlaceholder::Kind::kField, c.is_field);
  }
}

}  // namespace
}  // namespace tova
