// The memo file beside a table: dBASE III and dBASE IV .DBT, FoxPro .FPT.
// Read-only, through one buffered block like the table, every block checked
// against the file's size before a byte of it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/memo_damage.h"
#include "dbf/read_only_file.h"
#include "platform/dos_names.h"

namespace tova {

enum class MemoFormat : uint8_t {
  // Blocks of 512 bytes; a memo runs to its first 0x1A.
  kDbase3,
  // The block size in the header; a memo block is marked FF FF 08 00 and
  // holds its length.  An unmarked block is read as a dBASE III memo.
  kDbase4,
  // The block size in the header; a block holds the memo's type and length.
  kFoxPro,
};

// A memo file a table may have: the extension of its name beside the
// table's, and how it is read.
struct MemoCandidate {
  std::string_view extension;
  MemoFormat format;
};

// The memo files of a table with this version byte (header byte 0), in the
// order they are looked for: .DBT for dBASE III (0x83) and dBASE IV (0x8B),
// .FPT for FoxPro and Visual FoxPro (0xF5, 0x30, 0x31, 0x32), and for any
// other version whichever exists, .FPT first (a .DBT then read as dBASE
// IV's, which reads a dBASE III memo as one too).
std::vector<MemoCandidate> memo_candidates(uint8_t version);

// What one memo reference leads to.
struct Memo {
  enum class Kind : uint8_t {
    kText,     // `text` holds the memo's bytes (at most the limit asked for)
    kNoText,   // no memo, or a FoxPro picture or object: shown blank
    kDamaged,  // the reference or the block breaks the format: shown blank
  };
  Kind kind = Kind::kNoText;
  std::span<const char> text;
};

class MemoFile {
 public:
  // Opens the regular file at `path` read-only and reads its header; false
  // when it cannot be opened or is no regular file, with errno saying why
  // (EISDIR for a directory, EINVAL for any other file that is not
  // regular).
  bool open(const std::string& path, MemoFormat format);
  const std::string& path() const { return file_.path(); }
  // The file's identity, for telling whether another name means it.
  std::optional<FileId> identity() const { return file_.identity(); }

  // The memo at `block` (a block number stored in a record, not 0), at most
  // `limit` bytes of its text.  The bytes stay valid until the next read.
  Memo read(uint32_t block, size_t limit);

  // The damaged values found so far, for the run's warning.
  MemoDamage& damage() { return damage_; }
  const MemoDamage& damage() const { return damage_; }

  // Room for a memo's text on its way into a value, kept from record to
  // record so that loading them does not allocate.
  std::string& scratch() { return scratch_; }

 private:
  uint32_t header_block_size();
  Memo read_dbase(uint32_t block, size_t limit);
  Memo read_to_end_mark(uint64_t start, size_t limit);
  Memo read_foxpro(uint32_t block, size_t limit);
  std::span<const char> bytes_at(uint64_t offset, size_t length);

  ReadOnlyFile file_;
  MemoFormat format_ = MemoFormat::kDbase3;
  uint64_t size_ = 0;        // the file's size when it was opened
  uint32_t block_size_ = 0;  // 0 where the header allows no block
  MemoDamage damage_;
  std::string scratch_;
};

// The block number that a memo field's stored bytes hold: 10 ASCII digits
// with blanks in front (or zero bytes, as some writers leave them), or,
// when the field is 4 bytes long (Visual FoxPro), a 32-bit little-endian
// number.  0 is no memo.  Bytes that are no number (a letter among the
// digits, a number past 32 bits) are damage.
struct BlockNumber {
  bool valid = true;
  uint32_t block = 0;  // 0: no memo
};
BlockNumber memo_block_number(std::span<const char> stored);

}  // namespace tova
