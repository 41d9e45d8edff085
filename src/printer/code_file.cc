#include "printer/code_file.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>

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
constexpr size_t kOwnFileSize = 400;
constexpr char kOwnTitle[] = "TOVA printer control codes (tova-codes)\r\n\x1A";

// Reads as many bytes as the file holds at `offset`, up to the span's size;
// the rest of the span is left as it is.
void read_at(int fd, int64_t offset, std::span<uint8_t> into) {
  size_t done = 0;
  while (done < into.size()) {
    const ssize_t n =
        pread(fd, into.data() + done, into.size() - done,
              static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

int32_t code_table_position(uint8_t selector, int16_t base) {
  // At most 35306 * 80 + 40 in magnitude: 32 bits always suffice.
  const int32_t record = base + 10 * int32_t{selector} - kRecordBias;
  return record * kRecordSize + kTableInRecord;
}

PrinterCodeTable read_code_file(int fd) {
  std::array<uint8_t, kRecordSize> settings{};
  read_at(fd, kSettingsOffset, settings);
  const uint8_t selector = settings[kSelectorAt];
  const auto base =
      static_cast<int16_t>(settings[kBaseAt] | settings[kBaseAt + 1] << 8);
  PrinterCodeTable table;
  const int32_t position = code_table_position(selector, base);
  if (position >= 0) read_at(fd, position, table.bytes);
  return table;
}

std::string code_file_bytes(const PrinterCodeTable& table) {
  std::string file(kOwnFileSize, '\0');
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
