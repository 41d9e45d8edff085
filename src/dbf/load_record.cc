// Loading one record into the fields' value buffers, put into their shown
// form on the way: texts of a UTF-8 table converted to GB2312, bytes below
// 0x20 made blanks, dates and zero numbers in their printed form, binary
// fields as text, memo fields as their memos' texts.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "dbf/binary_fields.h"
#include "dbf/memo_file.h"
#include "dbf/memo_text.h"
#include "dbf/table.h"
#include "dbf/table_file.h"
#include "run/field_catalog.h"
#include "text/short_copy.h"
#include "text/utf8_chars.h"

namespace tova {
namespace {

constexpr size_t kDateSize = 8;

// Only the field's shown bytes change; its terminating zero stays.  A
// memo's value holds blanks behind its text already: only the text, up to
// 4,000 bytes, is blanked, not the whole width each time.
void fill_blanks(Field& field) {
  const size_t shown = field.memo ? field.memo_length : field.width;
  blank_short(field.value.data(), std::min<size_t>(shown, field.width));
  field.memo_length = 0;
}

// What one look at a record's bytes tells: its smallest byte, and all its
// bytes OR-ed together, whose high bit says whether any is above 0x7F.
struct RecordBytes {
  unsigned char lowest = 0xFF;
  unsigned char any_bits = 0;

  bool has_control_bytes() const { return lowest < 0x20; }
  bool has_high_bytes() const { return (any_bits & 0x80) != 0; }
};

// Whether a control byte (below 0x20) or a byte above 0x7F stands among
// `bytes`, both found in one pass over the whole record, which the compiler
// does sixteen bytes at a time; blanking field by field runs mostly byte by
// byte, since most fields are shorter than that, and a table rarely holds a
// control byte at all.
RecordBytes look_at(std::span<const char> bytes) {
  RecordBytes seen;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    seen.lowest = std::min(seen.lowest, b);
    seen.any_bits = static_cast<unsigned char>(seen.any_bits | b);
  }
  return seen;
}

// The character values of a record of a table that declares no code page,
// as UTF-8 reads them; a value may end in a character its field cuts short.
void look_at_texts(TableFile& table, const FieldCatalog& catalog,
                   std::span<const char> bytes) {
  size_t at = 0;
  for (const Field& field : catalog.fields) {
    if (field.type == 'C') {
      const std::string_view value(bytes.data() + at, field.length);
      table.saw_text(utf8_reading(value, true));
    }
    at += field.length;
  }
}

// A zero byte would end the value, a line end or a 0x1A byte would break the
// report's lines, and other control bytes would reach the printer as
// commands: each is shown as a blank.
// Every byte is stored back, blank or not, so that the compiler handles
// many bytes at a time; a test and a store only for the control bytes went
// byte by byte, and cost more than the rest of loading a record.
void blank_control_bytes(Field& field) {
  for (char& c : std::span<char>(field.value.data(), field.length)) {
    c = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
}

void blank_all(FieldCatalog& catalog) {
  for (Field& field : catalog.fields) fill_blanks(field);
}

// YYYYMMDD becomes YY.MM.DD, whatever the bytes hold; bytes behind the
// eighth stay.  A shorter field has no room for that and stays as stored.
void print_form_of_date(Field& field) {
  if (field.length < kDateSize) return;
  char* date = field.value.data();
  // Moved from the front: each byte is read before it is written over.
  date[0] = date[2];
  date[1] = date[3];
  date[2] = '.';
  date[3] = date[4];
  date[4] = date[5];
  date[5] = '.';
}

// A zero is printed as blanks, with the decimal point kept where a
// right-aligned number has it.  A decimal count that leaves no room for the
// point gives none.
void print_form_of_number(Field& field) {
  const auto begin = field.value.begin();
  const bool is_zero = std::all_of(begin, begin + field.length, [](char c) {
    return c == ' ' || c == '0' || c == '.';
  });
  if (!is_zero) return;
  fill_blanks(field);
  if (field.decimals > 0 && field.decimals < field.length) {
    field.value[field.length - field.decimals - 1u] = '.';
  }
}

// The stored bytes, read into the start of the value buffer, become the
// value's shown form.
// `may_hold_control_bytes` is false when the stored bytes, and so the
// value, hold none.
void put_in_shown_form(Utf8ToGb2312* utf8, bool may_hold_control_bytes,
                       Field& field, std::span<const char> stored) {
  const BinaryKind kind = binary_kind(field);
  if (kind != BinaryKind::kNone) {
    show_binary(kind, field.decimals, stored,
                std::span<char>(field.value.data(), field.width));
    return;
  }
  copy_short(field.value.data(), stored.data(), stored.size());
  if (utf8 != nullptr && field.type == 'C') {
    utf8->convert_in_place(std::span<char>(field.value.data(), field.length));
  }
  if (may_hold_control_bytes) blank_control_bytes(field);
  if (field.type == 'D') {
    print_form_of_date(field);
  } else if (field.type == 'N') {
    print_form_of_number(field);
  }
}

// The memo's text that the stored block number leads to; a reference the
// memo file cannot follow gives a blank value and is counted as damage.
void show_memo(TableFile& table, Field& field, std::span<const char> stored,
               uint32_t record, size_t index) {
  MemoFile& memo_file = *table.memo();
  const BlockNumber number = memo_block_number(stored);
  Memo memo;
  if (!number.valid) {
    memo.kind = Memo::Kind::kDamaged;
  } else if (number.block != 0) {
    memo = memo_file.read(number.block, kMemoBytesRead);
  }
  if (memo.kind == Memo::Kind::kDamaged) {
    memo_file.damage().count(record, index);
  }
  const std::string_view text =
      memo.kind == Memo::Kind::kText
          ? std::string_view(memo.text.data(), memo.text.size())
          : std::string_view();
  field.memo_length = static_cast<uint16_t>(show_memo_text(
      text, table.utf8(), std::span<char>(field.value.data(), field.width),
      field.memo_length, memo_file.scratch()));
}

// The fields' own lengths rather than record_length - 1, so that the copy
// into the buffers can never run past the bytes read.
size_t value_bytes_per_record(const FieldCatalog& catalog) {
  size_t total = 0;
  for (const Field& field : catalog.fields) total += field.length;
  return total;
}

}  // namespace

void load_record(TableFile& table, FieldCatalog& catalog, uint32_t record) {
  if (record == 0 || record > catalog.record_count) {
    blank_all(catalog);
    return;
  }
  // 64-bit: a table of many records reaches far past 4 GiB.
  const uint64_t offset = (uint64_t{record} - 1) * catalog.record_length +
                          catalog.first_record_offset;
  const size_t length = value_bytes_per_record(catalog);
  const auto bytes = table.read(offset, length);
  if (bytes.size() < length) {
    // The file holds fewer records than its header says.
    catalog.table_at_end = true;
    blank_all(catalog);
    return;
  }
  const RecordBytes seen = look_at(bytes);
  if (seen.has_high_bytes() && table.watching_for_utf8_texts()) {
    look_at_texts(table, catalog, bytes);
  }
  // A converted text may come out with bytes its stored form did not have.
  const bool may_hold_control_bytes =
      table.utf8() != nullptr || seen.has_control_bytes();
  size_t at = 0;
  for (size_t f = 0; f < catalog.fields.size(); ++f) {
    Field& field = catalog.fields[f];
    const auto stored = bytes.subspan(at, field.length);
    if (field.memo) {
      show_memo(table, field, stored, record, f);
    } else {
      put_in_shown_form(table.utf8(), may_hold_control_bytes, field, stored);
    }
    at += field.length;
  }
}

}  // namespace tova
