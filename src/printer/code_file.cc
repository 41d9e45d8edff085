/*
 * Turns an open ZOLK40.DAT into a printer code table, and a table back into the bytes of such a
 * file. Reading takes two steps that share a CodeFileShape: code_file_shape measures the
 * descriptor and works out where the table lies, then read_code_file reads there, so a caller can
 * report a shortfall in between. Writing and recognising a built file go through the same position
 * formula with fixed settings, which keeps what is written readable by the reading half.
 */
#include "printer/code_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "platform/read_some.h"

namespace tova {
namespace {

constexpr int32_t kRecordSize = 80;
constexpr int32_t kSettingsOffset = 80;
constexpr int kSelectorAt = 11;
constexpr int kBaseAt = 78;
constexpr int32_t kRecordBias = 11;
constexpr int32_t kTableInRecord = 40;

// What tova-codes writes: record 2, the first one behind the settings.
constexpr uint8_t kOwnSelector = 1;
constexpr int16_t kOwnBase = 3;
constexpr char kOwnTitle[] = "TOVA printer control codes (tova-codes)\r\n\x1A";

struct Settings {
  uint8_t selector;
  int16_t base;
};

// The base is joined low byte first as an int and then narrowed to get its sign: the bytes FF FF
// make 65535, which becomes -1.
Settings settings_in(const std::array<uint8_t, kRecordSize>& record) {
  return {record[kSelectorAt],
          static_cast<int16_t>(record[kBaseAt] | record[kBaseAt + 1] << 8)};
}

std::string letter_name(size_t index) {
  return std::string(1, static_cast<char>('A' + index));
}

}  // namespace

bool CodeFileShape::table_whole() const {
  return settings_whole && table_at >= 0 &&
         int64_t{table_at} + PrinterCodeTable::kSize <= size;
}

std::string CodeFileShape::shortfall() const {
  const std::string length = std::to_string(size) + " bytes long";
  if (!settings_whole) {
    return "it is " + length + ", too short for the record at offset " +
           std::to_string(kSettingsOffset) +
           " that tells where its printer code table lies";
  }
  const std::string table = "its printer code table of " +
                            std::to_string(PrinterCodeTable::kSize) +
                            " bytes at offset " + std::to_string(table_at);
  if (table_at < 0 || table_at >= size) {
    return table + " lies outside the file, which is " + length;
  }
  if (!table_whole()) {
    return table + " runs past the end of the file, which is " + length;
  }
  return "";
}

CodeFileShape code_file_shape(int fd) {
  CodeFileShape shape;
  struct stat info;
  if (fstat(fd, &info) == 0) shape.size = info.st_size;
  shape.settings_whole = shape.size >= kSettingsOffset + kRecordSize;
  // Zeroed first, so that bytes the file lacks count as zero. A selector and a base of zero give
  // -11 * 80 + 40 = -840, a table before the start of the file.
  std::array<uint8_t, kRecordSize> record{};
  read_at(fd, kSettingsOffset, record);
  const Settings settings = settings_in(record);
  shape.table_at = code_table_position(settings.selector, settings.base);
  return shape;
}

std::string code_table_fault(const PrinterCodeTable& table) {
  // Kept across letters without a code, since neighbouring entries alone do not show every
  // overlap: with 100, 110, 105, 120 for A to D, A covers 100 to 109, B has no code, and C begins
  // at 105, inside A's.
  int end_of_last = PrinterCodeTable::kFirstCodeValue;
  size_t last = PrinterCodeTable::kLetters;
  for (size_t i = 0; i < PrinterCodeTable::kLetters; ++i) {
    const int entry = table.bytes[i];
    const int next = table.bytes[i + 1];
    if (next <= entry) continue;  // no code
    const std::string letter = letter_name(i);
    if (entry < PrinterCodeTable::kFirstCodeValue) {
      return "the code of " + letter +
             " begins inside the index of the letters";
    }
    if (next > PrinterCodeTable::kEndValueLimit) {
      return "the code of " + letter + " runs past the end of the table";
    }
    if (entry < end_of_last) {
      return "the codes of " + letter_name(last) + " and " + letter +
             " overlap";
    }
    end_of_last = next;
    last = i;
  }
  return "";
}

bool is_file_of_tova_codes(std::string_view bytes) {
  // Must come first: the copy below takes 200 bytes from offset 200.
  if (bytes.size() != kTovaCodesFileSize) return false;
  PrinterCodeTable table;
  const int32_t at = code_table_position(kOwnSelector, kOwnBase);
  std::copy_n(bytes.begin() + at, table.bytes.size(), table.bytes.begin());
  // The table's own bytes match by construction, so the other 200 bytes decide. A table that
  // code_table_fault objects to passes as well.
  return code_file_bytes(table) == bytes;
}

int32_t code_table_position(uint8_t selector, int16_t base) {
  // At most 35306 * 80 + 40 in magnitude: 32 bits always suffice.
  const int32_t record = base + 10 * int32_t{selector} - kRecordBias;
  // Selector 1 and base 3 give record 3 + 10 - 11 = 2, and so offset 2 * 80 + 40 = 200.
  return record * kRecordSize + kTableInRecord;
}

PrinterCodeTable read_code_file(int fd, const CodeFileShape& shape) {
  PrinterCodeTable table;
  if (shape.table_at >= 0) read_at(fd, shape.table_at, table.bytes);
  return table;
}

std::string code_file_bytes(const PrinterCodeTable& table) {
  std::string file(kTovaCodesFileSize, '\0');
  std::copy_n(kOwnTitle, sizeof kOwnTitle - 1, file.begin());
  file[kSettingsOffset + kSelectorAt] = static_cast<char>(kOwnSelector);
  const auto base = static_cast<uint16_t>(kOwnBase);
  file[kSettingsOffset + kBaseAt] = static_cast<char>(base & 0xFF);
  file[kSettingsOffset + kBaseAt + 1] = static_cast<char>(base >> 8);
  const int32_t at = code_table_position(kOwnSelector, kOwnBase);
  std::copy(table.bytes.begin(), table.bytes.end(), file.begin() + at);
  return file;
}

}  // namespace tova
