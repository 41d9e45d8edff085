// The open table: read-only, from open_database to the end of the run, every
// read going through one buffered block; for a table declared UTF-8, the
// conversion of its texts; and the memo file beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "dbf/memo_file.h"
#include "dbf/read_only_file.h"
#include "platform/dos_names.h"
#include "platform/utf8_text.h"
#include "text/utf8_chars.h"

namespace tova {

class TableFile {
 public:
  // Opens the file at `path` read-only; false when it cannot be opened or is
  // a directory.  Opening never blocks, also on a FIFO.
  bool open(const std::string& path);
  bool is_open() const { return file_.is_open(); }
  const std::string& path() const { return file_.path(); }
  // The file's identity, for telling whether another name means it.
  std::optional<FileId> identity() const { return file_.identity(); }
  // The size of a regular file; none for anything else.
  std::optional<uint64_t> size() const { return file_.size(); }

  // The `length` bytes at `offset`, or fewer when the file ends before them
  // (none when it cannot be read).  Valid until the next read.
  std::span<const char> read(uint64_t offset, size_t length) {
    return file_.read(offset, length);
  }

  // The table's texts are UTF-8 and are converted to GB2312 through
  // `converter`.
  void read_texts_as_utf8(std::unique_ptr<Utf8ToGb2312> converter) {
    utf8_ = std::move(converter);
  }
  // The conversion of a UTF-8 table's texts; nullptr for a GB2312 table.
  Utf8ToGb2312* utf8() const { return utf8_.get(); }

  // The table's memo fields show their texts from `memo`.
  void read_memos_from(std::unique_ptr<MemoFile> memo) {
    memo_ = std::move(memo);
  }
  // The memo file; nullptr when the table has no memo fields or their memo
  // file was not found.
  MemoFile* memo() const { return memo_.get(); }
  // The memo file, missing or unreadable, that the table's memo fields
  // need, in words for standard error; empty when there is none missing.
  void miss_memo_file(std::string problem) {
    missing_memo_ = std::move(problem);
  }
  const std::string& missing_memo() const { return missing_memo_; }

  // No code-page file says what the table's texts are, so they are read as
  // GB2312; load_record looks whether the character values it reads are
  // UTF-8 all the same, as today's programs write them.
  void watch_for_utf8_texts() { texts_ = Texts::kNothingSeen; }
  bool watching_for_utf8_texts() const {
    return texts_ == Texts::kNothingSeen || texts_ == Texts::kUtf8;
  }
  // One character value of a record read, as UTF-8 reads it.
  void saw_text(Utf8Reading reading) {
    if (reading == Utf8Reading::kNotUtf8) texts_ = Texts::kNotUtf8;
    if (reading == Utf8Reading::kBeyondAscii && texts_ == Texts::kNothingSeen) {
      texts_ = Texts::kUtf8;
    }
  }
  // Every character value read was UTF-8, and some went beyond ASCII.
  bool texts_look_like_utf8() const { return texts_ == Texts::kUtf8; }

 private:
  ReadOnlyFile file_;
  std::unique_ptr<Utf8ToGb2312> utf8_;
  std::unique_ptr<MemoFile> memo_;
  std::string missing_memo_;

  enum class Texts { kNotWatched, kNothingSeen, kUtf8, kNotUtf8 };
  Texts texts_ = Texts::kNotWatched;
};

}  // namespace tova
