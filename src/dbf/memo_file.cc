#include "dbf/memo_file.h"

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "dbf/byte_order.h"

namespace tova {
namespace {

constexpr uint32_t kDbaseBlockSize = 512;
// A FoxPro memo file's header, whatever its block size.
constexpr uint64_t kFoxProHeaderSize = 512;
// dBASE IV keeps its block size in header bytes 20 and 21.
constexpr size_t kDbase4BlockSizeAt = 20;
// FoxPro keeps its block size in header bytes 6 and 7.
constexpr size_t kFoxProBlockSizeAt = 6;
// A dBASE IV block begins with a mark and the memo's length; a FoxPro block
// with the memo's type and length.
constexpr size_t kBlockHeadSize = 8;
constexpr char kDbase4Mark[] = "\xFF\xFF\x08\x00";
constexpr uint32_t kFoxProText = 1;
constexpr char kEndMark = '\x1A';

Memo damaged() {
  return {Memo::Kind::kDamaged, {}};
}

// The text read, unless the file ended before it, as a file cut since it was
// opened does.
Memo text_of(std::span<const char> bytes, size_t wanted) {
  if (bytes.size() < wanted) return damaged();
  return {Memo::Kind::kText, bytes};
}

bool is_padding(char c) {
  return c == ' ' || c == '\0';
}

}  // namespace

std::vector<MemoCandidate> memo_candidates(uint8_t version) {
  constexpr MemoCandidate kDbase3 = {".DBT", MemoFormat::kDbase3};
  constexpr MemoCandidate kDbase4 = {".DBT", MemoFormat::kDbase4};
  constexpr MemoCandidate kFoxPro = {".FPT", MemoFormat::kFoxPro};
  switch (version) {
    case 0x83:
      return {kDbase3};
    case 0x8B:
      return {kDbase4};
    case 0xF5:
    case 0x30:
    case 0x31:
    case 0x32:
      return {kFoxPro};
    default:
      return {kFoxPro, kDbase4};
  }
}

bool MemoFile::open(const std::string& path, MemoFormat format) {
  ReadOnlyFile file;
  if (!file.open(path)) return false;
  // Only a regular file has the size that every block is checked against.
  const std::optional<uint64_t> file_size = file.size();
  if (!file_size) {
    errno = EINVAL;
    return false;
  }
  file_ = std::move(file);
  format_ = format;
  size_ = *file_size;
  block_size_ = header_block_size();
  return true;
}

// A header cut short gives a block size of 0: every value is damage.
uint32_t MemoFile::header_block_size() {
  if (format_ == MemoFormat::kDbase4) {
    const auto header = bytes_at(0, kDbase4BlockSizeAt + 2);
    const uint32_t size = header.size() == kDbase4BlockSizeAt + 2
                              ? little_endian_16(header, kDbase4BlockSizeAt)
                              : 0;
    return size != 0 ? size : kDbaseBlockSize;
  }
  if (format_ == MemoFormat::kFoxPro) {
    const auto header = bytes_at(0, kFoxProBlockSizeAt + 2);
    return header.size() == kFoxProBlockSizeAt + 2
               ? big_endian_16(header, kFoxProBlockSizeAt)
               : 0;
  }
  return kDbaseBlockSize;
}

std::span<const char> MemoFile::bytes_at(uint64_t offset, size_t length) {
  return file_.read(offset, length);
}

Memo MemoFile::read(uint32_t block, size_t limit) {
  if (block_size_ == 0) return damaged();
  return format_ == MemoFormat::kFoxPro ? read_foxpro(block, limit)
                                        : read_dbase(block, limit);
}

Memo MemoFile::read_dbase(uint32_t block, size_t limit) {
  const uint64_t start = uint64_t{block} * block_size_;
  if (start >= size_) return damaged();
  if (format_ == MemoFormat::kDbase4) {
    const auto head = bytes_at(start, kBlockHeadSize);
    if (head.size() == kBlockHeadSize &&
        std::memcmp(head.data(), kDbase4Mark, 4) == 0) {
      // The length counts the block's 8 bytes of mark and length.
      const uint32_t length = little_endian_32(head, 4);
      if (length < kBlockHeadSize || start + length > size_) return damaged();
      const size_t wanted = std::min<size_t>(length - kBlockHeadSize, limit);
      return text_of(bytes_at(start + kBlockHeadSize, wanted), wanted);
    }
  }
  return read_to_end_mark(start, limit);
}

// A memo runs to its first 0x1A, or to the end of the file.
Memo MemoFile::read_to_end_mark(uint64_t start, size_t limit) {
  const size_t wanted =
      static_cast<size_t>(std::min<uint64_t>(limit, size_ - start));
  const auto bytes = bytes_at(start, wanted);
  const auto* end = static_cast<const char*>(
      std::memchr(bytes.data(), kEndMark, bytes.size()));
  if (end != nullptr) {
    return {Memo::Kind::kText,
            bytes.first(static_cast<size_t>(end - bytes.data()))};
  }
  return text_of(bytes, wanted);
}

Memo MemoFile::read_foxpro(uint32_t block, size_t limit) {
  const uint64_t start = uint64_t{block} * block_size_;
  if (start < kFoxProHeaderSize || start + kBlockHeadSize > size_) {
    return damaged();
  }
  const auto head = bytes_at(start, kBlockHeadSize);
  if (head.size() < kBlockHeadSize) return damaged();
  const uint32_t type = big_endian_32(head, 0);
  const uint32_t length = big_endian_32(head, 4);
  if (start + kBlockHeadSize + length > size_) return damaged();
  if (type != kFoxProText) return {};
  const size_t wanted = std::min<size_t>(length, limit);
  return text_of(bytes_at(start + kBlockHeadSize, wanted), wanted);
}

BlockNumber memo_block_number(std::span<const char> stored) {
  if (stored.size() == 4) return {true, little_endian_32(stored, 0)};
  size_t at = 0;
  while (at < stored.size() && is_padding(stored[at])) ++at;
  uint64_t block = 0;
  for (; at < stored.size() && stored[at] >= '0' && stored[at] <= '9'; ++at) {
    block = block * 10 + static_cast<uint64_t>(stored[at] - '0');
    if (block > UINT32_MAX) return {false, 0};
  }
  while (at < stored.size() && is_padding(stored[at])) ++at;
  if (at < stored.size()) return {false, 0};
  return {true, static_cast<uint32_t>(block)};
}

}  // namespace tova
