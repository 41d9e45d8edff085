// The text stream's writing side: every LF becomes CR LF wherever the
// block in which the bytes are held back ends, nothing is lost or doubled,
// a read after writing sees everything, and a device gets each write at
// once; a line written with its margin goes in like any other bytes.  Its
// reading side: a file of today's editors (UTF-8, with or without a
// byte-order mark) read as its GB2312 text, and a FIFO read as it comes.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/output_device.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/process.h"

namespace tova::testing {
namespace {

constexpr size_t kBlock = size_t{64} * 1024;

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

struct WriteCase {
  const char* name;
  std::vector<std::string> writes;
};

std::vector<WriteCase> write_cases() {
  return {
      {"short lines", {"one\n", "two", " and more\n", "\n", "tail"}},
      // The CR of the line end fills the block, its LF starts the next one.
      {"line end across the block's end",
       {std::string(kBlock - 1, 'a') + "\nb\n"}},
      {"line end right at the block's end",
       {std::string(kBlock - 2, 'a') + "\n", "b\n"}},
      {"one write of several blocks",
       {std::string(3 * kBlock + 17, 'x') + "\n\n" + std::string(kBlock, 'y')}},
      {"many lines over several blocks",
       std::vector<std::string>(20000, "a line of text\n")},
  };
}

TEST(TextFileWriteTest, TurnsEveryLineEndIntoCrLf) {
  for (const WriteCase& c : write_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    std::string written;
    {
      TextFile file;
      ASSERT_TRUE(file.create_write("OUT.TXT"));
      for (const std::string& w : c.writes) {
        file.write(w);
        written += w;
      }
      EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(read_file(scratch.file("OUT.TXT")), with_crlf(written));
  }
}

// A report line with its margin: whole in the block, filling it to its last
// byte, starting a new one, longer than several blocks, empty, and with a
// line end of its own inside.
TEST(TextFileWriteTest, LinesGoInWhereverTheBlockEnds) {
  ScratchDir scratch;
  {
    TextFile file;
    ASSERT_TRUE(file.create_write("OUT.TXT"));
    file.write_line(3, "first");
    file.write(std::string(kBlock - 10 - 10, 'a'));
    file.write_line(7, "b");  // ends exactly at the block's end
    file.write_line(0, "");
    file.write_line(2 * kBlock + 5, "c");
    file.write_line(1, "x\ny");
    EXPECT_TRUE(file.close());
  }
  EXPECT_EQ(read_file(scratch.file("OUT.TXT")),
            "   first\r\n" + std::string(kBlock - 20, 'a') + "       b\r\n" +
                "\r\n" + std::string(2 * kBlock + 5, ' ') + "c\r\n" +
                " x\r\ny\r\n");
}

TEST(TextFileWriteTest, AReadAfterRewindSeesWhatWasWritten) {
  ScratchDir scratch;
  TextFile file;
  ASSERT_TRUE(file.create_read_write("TOVA.PAR"));
  file.write("DEMO.DBF\n/S=DEMO.SMP\n");
  file.rewind();
  std::vector<char> line(100);
  ASSERT_TRUE(file.read_line(line));
  EXPECT_STREQ(line.data(), "DEMO.DBF\n");
  ASSERT_TRUE(file.read_line(line));
  EXPECT_STREQ(line.data(), "/S=DEMO.SMP\n");
}

class KeepingDevice : public OutputDevice {
 public:
  explicit KeepingDevice(std::vector<std::string>& writes) : writes_(writes) {}
  bool write(std::string_view bytes) override {
    writes_.emplace_back(bytes);
    return true;
  }
  bool end_job() override { return true; }
  bool close() override { return true; }

 private:
  std::vector<std::string>& writes_;
};

TEST(TextFileWriteTest, ADeviceGetsEachWriteAtOnce) {
  std::vector<std::string> got;
  TextFile file;
  file.open_device(std::make_unique<KeepingDevice>(got));
  file.write("first\n");
  EXPECT_EQ(got, std::vector<std::string>{"first\r\n"});
  file.write(
      "\x1B"
      "l");
  EXPECT_EQ(got, (std::vector<std::string>{"first\r\n",
                                           "\x1B"
                                           "l"}));
  file.write_line(2, "ab");
  EXPECT_EQ(got.back(), "  ab\r\n");
  EXPECT_TRUE(file.close());
}

// Every line of a file opened for reading, as read_line gives them.
std::vector<std::string> lines_of(TextFile& file) {
  std::vector<std::string> lines;
  char buffer[1500];
  while (file.read_line(buffer)) lines.emplace_back(buffer);
  return lines;
}

struct ReadCase {
  const char* name;
  std::string bytes;  // the file
  std::vector<std::string> lines;
  bool from_utf8;
  size_t replaced;
};

std::vector<ReadCase> read_cases() {
  const std::string bom = "\xEF\xBB\xBF";
  return {
      {"GB2312",
       gb("职工名单\r\n━━\r\n"),
       {gb("职工名单\n"), gb("━━\n")},
       false,
       0},
      {"ASCII", "KEHU.DBF\r\n/S=A\r\n", {"KEHU.DBF\n", "/S=A\n"}, false, 0},
      {"UTF-8",
       "职工名单\r\n&FIELD\r\n",
       {gb("职工名单\n"), "&FIELD\n"},
       true,
       0},
      {"UTF-8 behind a byte-order mark",
       bom + "姓名\n",
       {gb("姓名\n")},
       true,
       0},
      {"ASCII behind a byte-order mark",
       bom + "KEHU.DBF\n",
       {"KEHU.DBF\n"},
       false,
       0},
      {"GB2312 behind a byte-order mark",
       bom + gb("职工名单\n"),
       {gb("职工名单\n")},
       false,
       0},
      // Characters GB2312 lacks become one '?' each.
      {"UTF-8 beyond GB2312", "價格 €5 😀\n", {gb("?格 ?5 ?\n")}, true, 3},
      // A single GB2312 character can be valid UTF-8: 模 reads as ģ.
      {"one GB2312 character", gb("模\n"), {"?\n"}, true, 1},
      // Only the text in front of the 0x1A byte counts.
      {"UTF-8 up to the end byte",
       "名\n\x1A" + gb("职工\n"),
       {gb("名\n")},
       true,
       0},
      // A last line without a line end is a line.
      {"no last line end", "a\r\nb", {"a\n", "b"}, false, 0},
  };
}

TEST(TextFileReadTest, ReadsTextFilesAsTheirGb2312Text) {
  for (const ReadCase& c : read_cases()) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    write_file(scratch.file("IN.TXT"), c.bytes);
    TextFile file;
    ASSERT_TRUE(file.open_read("in.txt"));
    EXPECT_EQ(lines_of(file), c.lines);
    EXPECT_EQ(file.taken().from_utf8, c.from_utf8);
    EXPECT_EQ(file.taken().replaced, c.replaced);
    // Read again from the start, as the driver reads a parameter file.
    file.rewind();
    EXPECT_EQ(lines_of(file), c.lines);
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.taken().from_utf8);
  }
}

// A FIFO is read as it comes, never ahead: its bytes are GB2312 as they are.
TEST(TextFileReadTest, ReadsAFifoAsItComes) {
  ScratchDir scratch;
  ASSERT_EQ(mkfifo(scratch.file("PIPE").c_str(), 0600), 0);
  const std::string utf8_text = "名\n";
  Process::Options writing;
  writing.argv = {"/bin/sh", "-c", "printf '" + utf8_text + "' > PIPE"};
  writing.dir = scratch.path();
  Process writer(writing);
  TextFile file;
  ASSERT_TRUE(file.open_read("PIPE"));
  EXPECT_EQ(lines_of(file), std::vector<std::string>{utf8_text});
  EXPECT_FALSE(file.taken().from_utf8);
}

TEST(TextFileReadTest, NamesTheReasonAFileCannotBeOpened) {
  ScratchDir scratch;
  ASSERT_EQ(mkdir(scratch.file("FOLDER").c_str(), 0755), 0);
  TextFile file;
  EXPECT_FALSE(file.open_read("NOSUCH"));
  EXPECT_EQ(file.error(), ENOENT);
  EXPECT_FALSE(file.open_read("FOLDER"));
  EXPECT_EQ(file.error(), EISDIR);
}

}  // namespace
}  // namespace tova::testing
