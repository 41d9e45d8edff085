// Opening the table: its name made .DBF, the file opened read-only, the
// header and field descriptors read into the FieldCatalog and checked
// against the record length.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <span>
#include <string>

#include "app/run.h"
#include "app/run_end.h"
#include "dbf/table.h"
#include "platform/dos_names.h"
#include "text/text_edit.h"

namespace tova {
namespace {

// "数据库不存在!"
constexpr char kNoDatabase[] =
    "\xCA\xFD\xBE\xDD\xBF\xE2\xB2\xBB\xB4\xE6\xD4\xDA!";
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

uint16_t word_at(std::span<const char> bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// SALES and SALES.TXT become SALES.DBF; the name is cut at its first dot,
// even when that dot is in a directory part.
void make_table_name(std::string& name) {
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  name += ".DBF";
}

[[noreturn]] void report_missing(Run& run) {
  end_run(run, exit_code::kMissingFile,
          run.settings.database_name + kNoDatabase);
}

[[noreturn]] void report_not_dbase(Run& run) {
  end_run(run, exit_code::kNotDbase, kNotDbase);
}

// A directory is no table, though Linux opens one for reading.  O_NONBLOCK
// keeps a FIFO named as the table from stopping the run in open(); its reads
// then fail and it is rejected like any other unreadable table.
UniqueFd open_read_only(const std::string& path) {
  UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info;
  if (!fd.valid() || fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    return UniqueFd();
  }
  return fd;
}

void open_table_file(Run& run) {
  make_table_name(run.settings.database_name);
  const std::string& name = run.settings.database_name;
  if (name.size() > RunSettings::kNameLimit) report_missing(run);
  const auto path = find_existing(name);
  if (!path) report_missing(run);
  UniqueFd fd = open_read_only(*path);
  if (!fd.valid()) report_missing(run);
  run.catalog.table_file = std::move(fd);
  run.catalog.table_path = *path;
}

Field field_from_descriptor(std::span<const char> descriptor) {
  // The name ends at its first NUL or after its tenth byte; only its
  // trailing blanks go.
  char name[kNameSize + 1] = {};
  std::copy_n(descriptor.begin(), kNameSize, name);
  trim_spaces(name);
  char type[2] = {descriptor[kTypeAt], '\0'};
  upper_ascii(type);

  Field field;
  field.name = name;
  field.type = type[0];
  field.length = static_cast<uint8_t>(descriptor[kLengthAt]);
  field.decimals = static_cast<uint8_t>(descriptor[kDecimalsAt]);
  field.value.assign(field.length + 1u, '\0');
  return field;
}

void read_header(Run& run) {
  FieldCatalog& catalog = run.catalog;
  const auto header =
      catalog.table_reader.read(catalog.table_file.get(), 0, kHeaderSize);
  if (header.size() < kHeaderSize) report_not_dbase(run);
  catalog.record_count = word_at(header, 4);
  catalog.first_record_offset = static_cast<uint16_t>(word_at(header, 8) + 1);
  catalog.record_length = word_at(header, 10);
}

// Takes descriptors up to the 0x0D byte or the 128th of them and returns the
// sum of their lengths.  A file that ends inside the descriptor area is no
// table.
uint16_t read_descriptors(Run& run) {
  FieldCatalog& catalog = run.catalog;
  uint16_t length_sum = 0;
  for (size_t i = 0; i < FieldCatalog::kMaxFields; ++i) {
    const auto descriptor = catalog.table_reader.read(
        catalog.table_file.get(), kHeaderSize + i * kDescriptorSize,
        kDescriptorSize);
    if (descriptor.empty()) report_not_dbase(run);
    if (static_cast<unsigned char>(descriptor[0]) == kDescriptorsEnd) break;
    if (descriptor.size() < kDescriptorSize) report_not_dbase(run);
    catalog.fields.push_back(field_from_descriptor(descriptor));
    length_sum =
        static_cast<uint16_t>(length_sum + catalog.fields.back().length);
  }
  return length_sum;
}

}  // namespace

void open_database(Run& run) {
  open_table_file(run);
  read_header(run);
  const uint16_t length_sum = read_descriptors(run);
  if (run.catalog.record_length != static_cast<uint16_t>(length_sum + 1)) {
    report_not_dbase(run);
  }
}

}  // namespace tova
