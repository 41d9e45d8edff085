// Opening the table: its name made .DBF, the file opened read-only, its
// code page taken from a .cpg file beside it, the header and field
// descriptors read into the FieldCatalog and checked against the record
// length, and the memo file beside it opened for its memo fields.
#include <errno.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dbf/binary_fields.h"
#include "dbf/byte_order.h"
#include "dbf/code_page.h"
#include "dbf/memo_file.h"
#include "dbf/memo_text.h"
#include "dbf/table.h"
#include "dbf/table_file.h"
#include "platform/diagnostic.h"
#include "platform/dos_names.h"
#include "run/field_catalog.h"
#include "run/run_end.h"
#include "run/run_settings.h"
#include "text/ascii.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "非dBASE数据库"
constexpr char kNotDbase[] =
    "\xB7\xC7"
    "dBASE\xCA\xFD\xBE\xDD\xBF\xE2";

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kNameSize = 10;
constexpr size_t kTypeAt = 11;
constexpr size_t kLengthAt = 16;
constexpr size_t kDecimalsAt = 17;
constexpr unsigned char kDescriptorsEnd = 0x0D;
// Where the header keeps its little-endian numbers: the record count in 32
// bits, the lengths in 16.
constexpr size_t kRecordCountAt = 4;
constexpr size_t kHeaderLengthAt = 8;
constexpr size_t kRecordLengthAt = 10;

[[noreturn]] void report_missing(const std::string& name) {
  end_run(exit_code::kMissingFile, name + kNoDatabase);
}

[[noreturn]] void report_not_dbase() {
  end_run(exit_code::kNotDbase, kNotDbase);
}

// The console says only that the file is no table, as for every other
// refused file; standard error says why this one is not read.
[[noreturn]] void report_too_many_fields(const TableFile& table) {
  end_run(exit_code::kNotDbase, kNotDbase,
          table.path() + ": not a dBASE table: more than " +
              std::to_string(FieldCatalog::kMaxFields) + " fields");
}

void open_table_file(std::string& name, TableFile& table,
                     const DosNames& names) {
  // SALES and SALES.TXT become SALES.DBF, ..\DATA\SALES ..\DATA\SALES.DBF.
  name = with_extension(name, ".DBF");
  if (!RunSettings::name_fits(name)) report_missing(name);
  const auto path = names.find_existing(name);
  if (!path) report_missing(name);
  if (!table.open(*path)) {
    const int open_error = errno;
    const int error = is_directory(*path) ? EISDIR : open_error;
    end_run(exit_code::kMissingFile, name + kNoDatabase,
            file_problem(*path, "the table cannot be opened", error));
  }
}

// Only a table declared UTF-8 is converted, and only where the C library can
// convert; otherwise it is read as it is, and one that declares nothing is
// watched for UTF-8 texts.
void take_code_page(const std::string& name, TableFile& table,
                    const DosNames& names) {
  const CodePage code_page = table_code_page(name, names);
  if (code_page == CodePage::kUndeclared) table.watch_for_utf8_texts();
  if (code_page != CodePage::kUtf8) return;
  auto converter = std::make_unique<Utf8ToGb2312>();
  if (converter->valid()) table.read_texts_as_utf8(std::move(converter));
}

Field field_from_descriptor(std::span<const char> descriptor,
                            Utf8ToGb2312* utf8) {
  // The name ends at its first NUL or after its tenth byte; only its
  // trailing blanks go.
  char name[kNameSize + 1] = {};
  std::copy_n(descriptor.begin(), kNameSize, name);
  trim_spaces(name);

  Field field;
  field.name = utf8 != nullptr ? utf8->convert(name) : std::string(name);
  field.type = upper_ascii(descriptor[kTypeAt]);
  field.length = static_cast<uint8_t>(descriptor[kLengthAt]);
  field.decimals = static_cast<uint8_t>(descriptor[kDecimalsAt]);
  field.width =
      static_cast<uint16_t>(shown_width(binary_kind(field), field.length));
  field.value.assign(field.width + 1u, '\0');
  return field;
}

// Returns the version byte.
uint8_t read_header(TableFile& table, FieldCatalog& catalog) {
  const auto header = table.read(0, kHeaderSize);
  if (header.size() < kHeaderSize) report_not_dbase();
  catalog.record_count = little_endian_32(header, kRecordCountAt);
  catalog.first_record_offset =
      static_cast<uint16_t>(little_endian_16(header, kHeaderLengthAt) + 1);
  catalog.record_length = little_endian_16(header, kRecordLengthAt);
  return static_cast<uint8_t>(header[0]);
}

// Takes descriptors up to the 0x0D byte and returns the sum of their
// lengths.  A file that ends inside the descriptor area is no table, nor is
// one with more fields than a table may have.
uint16_t read_descriptors(TableFile& table, FieldCatalog& catalog) {
  uint16_t length_sum = 0;
  for (size_t i = 0;; ++i) {
    const auto descriptor =
        table.read(kHeaderSize + i * kDescriptorSize, kDescriptorSize);
    if (descriptor.empty()) report_not_dbase();
    if (static_cast<unsigned char>(descriptor[0]) == kDescriptorsEnd) break;
    if (i == FieldCatalog::kMaxFields) report_too_many_fields(table);
    if (descriptor.size() < kDescriptorSize) report_not_dbase();
    catalog.fields.push_back(field_from_descriptor(descriptor, table.utf8()));
    length_sum =
        static_cast<uint16_t>(length_sum + catalog.fields.back().length);
  }
  return length_sum;
}

bool has_memo_fields(const FieldCatalog& catalog) {
  return std::any_of(catalog.fields.begin(), catalog.fields.end(),
                     [](const Field& field) { return field.type == 'M'; });
}

void show_memo_texts(FieldCatalog& catalog) {
  for (Field& field : catalog.fields) {
    if (field.type != 'M') continue;
    field.memo = true;
    field.width = kMemoWidth;
    // Blank from the start: each memo's text then blanks only as far as
    // the text before it reached.
    field.value.assign(field.width, ' ');
    field.value.push_back('\0');
    field.memo_length = 0;
  }
}

const char* const kShowBlockNumbers = "; memo fields show their block numbers";

// Where no memo file is found, the one the table's version asks for first
// is named, and the other one a table of unknown version may have.
std::string no_memo_file(const std::string& name,
                         const std::vector<MemoCandidate>& candidates,
                         const DosNames& names) {
  std::string shown;
  for (const MemoCandidate& candidate : candidates) {
    if (!shown.empty()) shown += " or ";
    shown += names.path_for_create(with_extension(name, candidate.extension));
  }
  return shown + ": no memo file beside the table" + kShowBlockNumbers;
}

// The memo fields show their memos' texts when the memo file beside the
// table opens; else they show their block numbers as stored, and the table
// keeps the words of the warning.
void take_memo_file(const std::string& name, uint8_t version, TableFile& table,
                    FieldCatalog& catalog, const DosNames& names) {
  if (!has_memo_fields(catalog)) return;
  const std::vector<MemoCandidate> candidates = memo_candidates(version);
  for (const MemoCandidate& candidate : candidates) {
    const auto path =
        names.find_existing(with_extension(name, candidate.extension));
    if (!path) continue;
    auto memo = std::make_unique<MemoFile>();
    if (!memo->open(*path, candidate.format)) {
      table.miss_memo_file(
          file_problem(*path, "the memo file cannot be read", errno) +
          kShowBlockNumbers);
      return;
    }
    show_memo_texts(catalog);
    table.read_memos_from(std::move(memo));
    return;
  }
  table.miss_memo_file(no_memo_file(name, candidates, names));
}

}  // namespace

uint64_t records_held(const TableFile& table, const FieldCatalog& catalog) {
  const std::optional<uint64_t> size = table.size();
  if (!size || catalog.record_length == 0) return catalog.record_count;
  const uint64_t header = catalog.first_record_offset - 1u;
  return *size > header ? (*size - header) / catalog.record_length : 0;
}

void open_database(std::string& database_name, TableFile& table,
                   FieldCatalog& catalog, const DosNames& names) {
  open_table_file(database_name, table, names);
  take_code_page(database_name, table, names);
  const uint8_t version = read_header(table, catalog);
  const uint16_t length_sum = read_descriptors(table, catalog);
  if (catalog.record_length != static_cast<uint16_t>(length_sum + 1)) {
    report_not_dbase();
  }
  take_memo_file(database_name, version, table, catalog, names);
}

}  // namespace tova
