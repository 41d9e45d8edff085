// The block reader against the plain bytes of a file: every range, around
// block edges and the end of the file, in any order of requests.
#include "dbf/block_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace tova::testing {
namespace {

constexpr size_t kBlock = BlockReader::kBlockSize;

std::string file_bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

TEST(BlockReader, GivesTheFileBytesOfEveryRange) {
  ScratchDir dir;
  const std::string bytes = file_bytes(2 * kBlock + 1000);
  write_file("DATA", bytes);
  const int fd = ::open("DATA", O_RDONLY);
  ASSERT_GE(fd, 0);

  struct Range {
    uint64_t offset;
    size_t length;
  };
  // In this order each request finds the block in some state worth testing:
  // just filled, holding the range to its last byte or one short of it,
  // ending behind the file.
  const std::vector<Range> ranges = {
      {0, 32},
      {32, 32},
      {kBlock - 10, 10},
      {kBlock - 10, 11},
      {kBlock - 9, 20},
      {100, 5},
      {kBlock + 50, kBlock - 9},
      {2 * kBlock + 40, 10},
      {2 * kBlock + 990, 10},
      {2 * kBlock + 990, 11},
      {2 * kBlock + 1000, 1},
      {5 * kBlock, 8},
      {3, 0},
      {0, bytes.size()},
      {0, bytes.size() + 1},
      {kBlock - 1, 2 * kBlock},
  };
  BlockReader reader;
  for (const Range& r : ranges) {
    SCOPED_TRACE(::testing::Message() << r.offset << "+" << r.length);
    const auto got = reader.read(fd, r.offset, r.length);
    const std::string expected =
        r.offset < bytes.size() ? bytes.substr(r.offset, r.length) : "";
    EXPECT_EQ(std::string(got.begin(), got.end()), expected);
  }
  close(fd);
}

TEST(BlockReader, GivesNothingFromAnUnreadableFile) {
  BlockReader reader;
  EXPECT_TRUE(reader.read(-1, 0, 32).empty());
  EXPECT_TRUE(reader.read(-1, 0, 32).empty());
}

}  // namespace
}  // namespace tova::testing
