// write_line over arbitrary lines, code tables, margins, buffer sizes and
// modes, with the page ends and pauses it may bring.  The work line is a
// heap block of its exact size, so the address sanitizer sees any byte
// touched outside it.
//
// Input: a flag byte, the margin (2 bytes), the buffer size (2 bytes), the
// 200 table bytes, a key count and that many keys, then the line.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbf/table_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/console_codec.h"
#include "platform/diagnostic.h"
#include "platform/input.h"
#include "platform/output_device.h"
#include "platform/text_file.h"
#include "printer/report_output.h"
#include "run/run.h"
#include "run/run_end.h"

namespace {

class NullConsole : public tova::Console {
 public:
  void write(std::string_view) override {}
};

class Keys : public tova::Input {
 public:
  explicit Keys(std::string keys) : keys_(std::move(keys)) {}
  bool read_line(std::string& line) override {
    line.clear();
    return false;
  }
  std::optional<unsigned char> wait_key() override {
    if (next_ >= keys_.size()) return std::nullopt;
    return static_cast<unsigned char>(keys_[next_++]);
  }
  unsigned char peek_key() override {
    return next_ < keys_.size() ? static_cast<unsigned char>(keys_[next_]) : 0;
  }

 private:
  std::string keys_;
  size_t next_ = 0;
};

class NullDevice : public tova::OutputDevice {
 public:
  bool write(std::string_view) override { return true; }
  bool end_job() override { return true; }
  bool close() override { return true; }
};

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }
  std::string bytes(size_t count) {
    count = std::min(count, size_ - at_);
    std::string out(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return out;
  }
  std::string rest() { return bytes(size_ - at_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint8_t flags = in.byte();
  const uint16_t margin = in.word();
  const uint16_t size_word = in.word();
  const std::string table = in.bytes(tova::PrinterCodeTable::kSize);
  const std::string keys = in.bytes(in.byte());
  const std::string line = in.rest();

  NullConsole console;
  Keys input(keys);
  tova::SystemClock clock;
  tova::TextFile text_file;
  tova::TableFile table_file;
  tova::Diagnostics diagnostics(std::make_unique<tova::PassThroughCodec>(), -1);
  tova::Run run(console, input, clock, text_file, table_file, diagnostics);
  run.settings.printer_mode = (flags & 1) != 0;
  run.settings.page_gap = (flags >> 1) & 3;
  run.page.stop_requested = (flags >> 3) & 1;
  run.settings.left_margin = margin;
  std::memcpy(run.codes.bytes.data(), table.data(), table.size());
  run.text_file.open_device(std::make_unique<NullDevice>());

  // Mostly the real work line; sometimes any size up to a little more.
  const size_t buffer_size =
      (flags & 16) ? size_word % 1700 : tova::kWorkLineSize;
  std::unique_ptr<char[]> buffer(new char[buffer_size]);
  std::memset(buffer.get(), 0, buffer_size);
  std::memcpy(buffer.get(), line.data(), std::min(line.size(), buffer_size));
  if ((flags & 32) == 0 && buffer_size > 0) {
    buffer[std::min(line.size(), buffer_size - 1)] = '\0';
  }

  const std::vector<char> before(buffer.get(), buffer.get() + buffer_size);
  size_t reach = buffer_size;
  try {
    reach = tova::output_of(run).write_line(
        std::span<char>(buffer.get(), buffer_size));
  } catch (const tova::RunEnd&) {
  }
  // Nothing changed from where write_line says its editing reached: the
  // reports clear the work line only that far for the next line.
  if (reach > buffer_size ||
      !std::equal(before.begin() + static_cast<std::ptrdiff_t>(reach),
                  before.end(), buffer.get() + reach)) {
    std::abort();
  }
  // The edited line is always terminated inside its buffer.
  if (buffer_size >= 2 &&
      std::memchr(buffer.get(), '\0', buffer_size) == nullptr) {
    std::abort();
  }
  return 0;
}
