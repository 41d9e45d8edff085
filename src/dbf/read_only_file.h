// A file the run reads and never writes, the table or its memo file: opened
// without blocking, never a directory, every read going through one
// buffered block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "dbf/block_reader.h"
#include "platform/dos_names.h"
#include "platform/unique_fd.h"

namespace tova {

class ReadOnlyFile {
 public:
  // Opens the file at `path` read-only in place of the one open before;
  // false when it cannot be opened or is a directory, with errno saying why
  // (EISDIR for a directory) and the file before still open.
  bool open(const std::string& path);
  bool is_open() const { return fd_.valid(); }
  const std::string& path() const { return path_; }
  // The file's identity, for telling whether another name means it.
  std::optional<FileId> identity() const;
  // The size of a regular file; none for anything else.
  std::optional<uint64_t> size() const;

  // The `length` bytes at `offset`, or fewer when the file ends before them
  // (none when it cannot be read).  Valid until the next read.
  std::span<const char> read(uint64_t offset, size_t length);

 private:
  UniqueFd fd_;
  std::string path_;  // as found on disk
  BlockReader reader_;
};

}  // namespace tova
