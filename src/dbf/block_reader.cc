#include "dbf/block_reader.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>

namespace tova {

// Table offsets reach 4 GiB; a narrower off_t would wrap them.
static_assert(sizeof(off_t) >= 8);

std::span<const char> BlockReader::read(int fd, uint64_t offset,
                                        size_t length) {
  if (length == 0) return {};
  if (!holds(offset, length)) fill(fd, offset, length);
  // After a fill the range starts the block; it may end early at the end of
  // the file.
  const size_t start = static_cast<size_t>(offset - block_offset_);
  return std::span<const char>(block_).subspan(
      start, std::min(length, block_filled_ - start));
}

bool BlockReader::holds(uint64_t offset, size_t length) const {
  if (offset < block_offset_) return false;
  const uint64_t start = offset - block_offset_;
  return start <= block_filled_ && length <= block_filled_ - start;
}

void BlockReader::fill(int fd, uint64_t offset, size_t length) {
  if (block_.size() < std::max(length, kBlockSize)) {
    block_.resize(std::max(length, kBlockSize));
  }
  block_offset_ = offset;
  block_filled_ = 0;
  while (block_filled_ < block_.size()) {
    const ssize_t n = ::pread(fd, block_.data() + block_filled_,
                              block_.size() - block_filled_,
                              static_cast<off_t>(offset + block_filled_));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    block_filled_ += static_cast<size_t>(n);
  }
}

}  // namespace tova
