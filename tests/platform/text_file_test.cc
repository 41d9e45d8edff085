// The text stream's writing side: every LF becomes CR LF wherever the
// block in which the bytes are held back ends, nothing is lost or doubled,
// a read after writing sees everything, and a device gets each write at
// once; a line written with its margin goes in like any other bytes.
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/output_device.h"
#include "support/files.h"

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

}  // namespace
}  // namespace tova::testing
