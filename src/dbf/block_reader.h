// Byte ranges of an open file, read through one buffered block: records read
// in order cost one system call per block, not one per record or field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tova {

class BlockReader {
 public:
  static constexpr size_t kBlockSize = size_t{64} * 1024;

  // The `length` bytes at `offset` of the file `fd`, or fewer when the file
  // ends before them (none when it cannot be read).  The bytes stay valid
  // until the next call.
  std::span<const char> read(int fd, uint64_t offset, size_t length);

 private:
  bool holds(uint64_t offset, size_t length) const;
  void fill(int fd, uint64_t offset, size_t length);

  std::vector<char> block_;
  uint64_t block_offset_ = 0;  // file offset of block_[0]
  size_t block_filled_ = 0;    // bytes of block_ read from the file
};

}  // namespace tova
