// The open table: read-only, from open_database to the end of the run, every
// read going through one buffered block; and, for a table declared UTF-8,
// the conversion of its texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "dbf/block_reader.h"
#include "platform/dos_names.h"
#include "platform/unique_fd.h"
#include "platform/utf8_text.h"

namespace tova {

class TableFile {
 public:
  // Opens the file at `path` read-only; false when it cannot be opened or is
  // a directory.  Opening never blocks, also on a FIFO.
  bool open(const std::string& path);
  bool is_open() const { return fd_.valid(); }
  const std::string& path() const { return path_; }
  // The file's identity, for telling whether another name means it.
  std::optional<FileId> identity() const;

  // The `length` bytes at `offset`, or fewer when the file ends before them
  // (none when it cannot be read).  Valid until the next read.
  std::span<const char> read(uint64_t offset, size_t length);

  // The table's texts are UTF-8 and are converted to GB2312 through
  // `converter`.
  void read_texts_as_utf8(std::unique_ptr<Utf8ToGb2312> converter) {
    utf8_ = std::move(converter);
  }
  // The conversion of a UTF-8 table's texts; nullptr for a GB2312 table.
  Utf8ToGb2312* utf8() const { return utf8_.get(); }

 private:
  UniqueFd fd_;
  std::string path_;  // as found on disk
  BlockReader reader_;
  std::unique_ptr<Utf8ToGb2312> utf8_;
};

}  // namespace tova
