/*
 * Checks how a sample file is split into stored lines, where its template part begins, and how the
 * text before a tag is cut out of a line. Most loading tests share a helper that writes the
 * content, opens it and returns the result; the limit test keeps its own run, because it also
 * inspects the exit code and the console.
 */
#include "sample/sample_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_end.h"
#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::gb;
using testing::ScratchDir;
using testing::TestRun;
using testing::write_file;

struct Loaded {
  std::vector<std::string> lines;
  int first = -1;
};

Loaded load(const std::string& content) {
  // Declared before the run, so the run is destroyed first and the directory is removed after it.
  ScratchDir dir;
  write_file(dir.file("S.SMP"), content);
  TestRun t;
  EXPECT_TRUE(t.run.text_file.open_read("s.smp"));
  load_sample_table(t.run.text_file, t.run.templ, t.run.work_line);
  EXPECT_EQ(t.run.templ.line_count, static_cast<int>(t.run.templ.lines.size()));
  return {t.run.templ.lines, t.run.templ.first_template_line};
}

using Lines = std::vector<std::string>;

// A last line without a line end, at the end of the file or at a 0x1A byte,
// is a line like the others: an editor may leave the page bottom so.
TEST(LoadSampleTable, TakesEveryLineALastOneWithoutALineEndToo) {
  EXPECT_EQ(load("a\r\nb").lines, (Lines{"a", "b"}));
  EXPECT_EQ(load("a\r\nb\r\n\x1A").lines, (Lines{"a", "b"}));
  EXPECT_EQ(load("a\r\nb\x1A\r\nc\r\n").lines, (Lines{"a", "b"}));
  EXPECT_EQ(load("\r\n\r\nx\r\n").lines, (Lines{"", "", "x"}));
  EXPECT_EQ(load("Mixed Case &head\r\n").lines, (Lines{"Mixed Case &head"}));
  EXPECT_TRUE(load("").lines.empty());
  EXPECT_TRUE(load("\x1A").lines.empty());
  EXPECT_EQ(load("only line").lines, (Lines{"only line"}));
}

TEST(LoadSampleTable, ReadsLongLinesInPiecesOf1499Bytes) {
  const auto loaded = load(std::string(3000, 'x') + "\n");
  // 3000 bytes give 1499 + 1499 + 2; the line end closes the two-byte piece and adds no empty
  // line.
  ASSERT_EQ(loaded.lines.size(), 3u);
  EXPECT_EQ(loaded.lines[0].size(), 1499u);
  EXPECT_EQ(loaded.lines[1].size(), 1499u);
  EXPECT_EQ(loaded.lines[2].size(), 2u);
}

TEST(LoadSampleTable, SkipsTheHeadOfAParameterFile) {
  // `first` is the index after the first parameter line: with /O=X at index 3 it is 4, but at
  // index 4 the line no longer counts and the result is 0. After /O=1, the line /O=2 is already
  // template text, so the result stays 2.
  const struct {
    std::string content;
    int first;
  } cases[] = {
      {"STAFF\n/S=X/O=OUT\nline\n", 2},
      {"staff\n/tp=2\nline\n", 2},
      {"/e=9\nline\n", 1},
      {"a\nb\nc\n/O=X\nline\n", 4},
      {"a\nb\nc\nd\n/O=X\nline\n", 0},
      {"a\n/O=1\n/O=2\nline\n", 2},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(load(c.content).first, c.first) << c.content;
  }
}

TEST(LoadSampleTable, RefusesMoreLinesThanTheStoreHolds) {
  ScratchDir dir;
  std::string content;
  for (int i = 0; i < 401; ++i) content += "line\n";
  write_file(dir.file("S.SMP"), content);
  TestRun t;
  ASSERT_TRUE(t.run.text_file.open_read("S.SMP"));
  EXPECT_EQ(t.ends_with([&] {
    load_sample_table(t.run.text_file, t.run.templ, t.run.work_line);
  }),
            6);
  EXPECT_EQ(t.console.text, gb("样本表格行数超出 400\n"));
  EXPECT_EQ(t.run.templ.lines.size(), 400u);
}

TEST(TakeTaggedLine, CopiesTheTextInFrontOfTheFirstTag) {
  std::string line = "|  *1  |&HEAD &INTER &HEAD";
  std::string copy = "old";
  EXPECT_TRUE(take_tagged_line("&HEAD", copy, line.data()));
  EXPECT_EQ(copy, "|  *1  |");
  // Just the tag asked for ends the copy, so the other tag in front of it stays in the text; a tag
  // that is absent leaves the old copy alone.
  EXPECT_TRUE(take_tagged_line("&INTER", copy, line.data()));
  EXPECT_EQ(copy, "|  *1  |&HEAD ");
  EXPECT_FALSE(take_tagged_line("&FIELD", copy, line.data()));
  EXPECT_EQ(copy, "|  *1  |&HEAD ");
  EXPECT_EQ(line, "|  *1  |&HEAD &INTER &HEAD");
}

}  // namespace
}  // namespace tova
