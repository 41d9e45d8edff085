/*
 * Records in memory what is sent to an output device, split into jobs, and builds code tables and
 * configuration files for tests. Writes collect in the log's open job; ending it moves the bytes
 * to the finished jobs with a copy of the console text, and closing ends the last job first. The
 * log and console text belong to the caller and must outlive the device.
 */
#include "printer/printer_support.h"

#include <algorithm>

#include "support/files.h"

namespace tova::testing {

std::string DeviceLog::all() const {
  std::string bytes;
  for (const auto& job : jobs) bytes += job;
  return bytes + current;
}

bool RecordingDevice::write(std::string_view bytes) {
  log_.current += bytes;
  return true;
}

bool RecordingDevice::end_job() {
  if (log_.current.empty()) return true;
  log_.jobs.push_back(log_.current);
  log_.current.clear();
  log_.console_at_job_end.push_back(console_);
  return true;
}

bool RecordingDevice::close() {
  end_job();
  log_.closed = true;
  return true;
}

std::string on_stream(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

PrinterCodeTable table_with_code(char letter, std::string_view area) {
  constexpr int kFirstCodeValue = 38;  // table byte 27, behind the index
  PrinterCodeTable table;
  const auto index = static_cast<size_t>(letter - 'A');
  // Entries after the letter's own move up by the size of the area. For 'B' with 3 bytes they run
  // 38, 38, 41, 41, so only B's entry differs from the next.
  for (size_t i = 0; i <= 26; ++i) {
    const int behind = i > index ? static_cast<int>(area.size()) : 0;
    table.bytes[i] = static_cast<uint8_t>(kFirstCodeValue + behind);
  }
  for (size_t i = 0; i < area.size(); ++i) {
    table.bytes[27 + i] = static_cast<uint8_t>(area[i]);
  }
  return table;
}

std::string config_file(uint8_t selector, int16_t base, size_t size) {
  // Building at least 160 bytes keeps the fixed offsets in range even for a smaller size; the
  // final resize cuts the file. A base of 0x0102 is stored low byte first, as 02 01.
  std::string file(std::max<size_t>(size, 160), '\0');
  file[91] = static_cast<char>(selector);
  file[158] = static_cast<char>(static_cast<uint16_t>(base) & 0xFF);
  file[159] = static_cast<char>(static_cast<uint16_t>(base) >> 8);
  file.resize(size);
  return file;
}

void put_bytes(std::string& file, size_t offset, std::string_view bytes) {
  if (file.size() < offset + bytes.size()) file.resize(offset + bytes.size());
  file.replace(offset, bytes.size(), bytes);
}

}  // namespace tova::testing
