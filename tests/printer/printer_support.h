// Helpers of the printer tests: an output device that records what reaches
// it job by job, printer code tables and configuration files made by hand,
// (the stand-in spooler is in support/fake_lp.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_device.h"
#include "printer/code_table.h"
#include "support/fake_lp.h"

namespace tova::testing {

// What a RecordingDevice received.
struct DeviceLog {
  std::vector<std::string> jobs;  // ended jobs, in order
  std::string current;            // the job not yet ended
  // Console text at every end of a job that held bytes.
  std::vector<std::string> console_at_job_end;
  bool closed = false;

  std::string all() const;
};

class RecordingDevice : public OutputDevice {
 public:
  RecordingDevice(DeviceLog& log, const std::string& console)
      : log_(log), console_(console) {}
  bool write(std::string_view bytes) override;
  bool end_job() override;
  bool close() override;

 private:
  DeviceLog& log_;
  const std::string& console_;
};

// The bytes as the text stream puts them out: every LF as CR LF.
std::string on_stream(std::string_view bytes);

// A table in which only `letter` has a code, `area` (descriptor included),
// placed right behind the index.
PrinterCodeTable table_with_code(char letter, std::string_view area);

// A configuration file of `size` zero bytes with the selector at 91 and the
// base at 158..159 (as far as the size holds them).
std::string config_file(uint8_t selector, int16_t base, size_t size);

// Overwrites `file` at `offset` with `bytes`, growing it when needed.
void put_bytes(std::string& file, size_t offset, std::string_view bytes);

}  // namespace tova::testing
