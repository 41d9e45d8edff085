// The built program run on a table that another program wrote: a scratch
// directory with a plain printer configuration file, the table T.DBF, the
// sample S.TXT and the report OUT.TXT or the stand-in spooler's jobs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/dbf_writer.h"
#include "support/fake_lp.h"
#include "support/files.h"

namespace tova::testing {

// A scratch directory with a plain printer configuration file; the table is
// T.DBF, the sample S.TXT and the report OUT.TXT (or the stand-in spooler's
// jobs).
class ForeignTable : public ::testing::Test {
 protected:
  ForeignTable() {
    write_file("ZOLK40.DAT", plain_printer_codes());
    mkdir(dir.file("spool").c_str(), 0755);
  }

  // Prints T through `sample` as report `type` into OUT.TXT, or to the
  // printer when `options` name it; `input` answers a generator's questions.
  ProcessResult print(int type, const std::vector<std::string>& sample,
                      const std::string& options = "/O=OUT.TXT",
                      const std::string& input = "") {
    write_file("TOVA", "T\r\n/S=S.TXT" + options +
                           "/TP=" + std::to_string(type) + "/PM=0\r\n\x1A");
    if (!sample.empty()) write_file("S.TXT", dos_text(sample));
    return run_tova_binary({}, input, dir.path(),
                           fake_lp_environment(dir.file("spool")));
  }

  static std::string dos_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text + "\x1A";
  }

  // The report's lines, without their CR LF and the final 0x1A.
  static std::vector<std::string> lines_of(std::string report) {
    EXPECT_FALSE(report.empty());
    if (!report.empty() && report.back() == '\x1A') report.pop_back();
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < report.size()) {
      const size_t end = report.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(report.substr(at));
        break;
      }
      lines.push_back(report.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  std::vector<std::string> report_lines() const {
    return lines_of(read_file(dir.file("OUT.TXT")));
  }

  std::vector<std::string> printed_lines() const {
    const auto jobs = fake_lp_jobs(dir.file("spool"));
    std::string all;
    for (const std::string& job : jobs) all += job;
    return lines_of(all);
  }

  ScratchDir dir;
};

// No byte below 0x20 but the CR LF of line ends and the final 0x1A.
inline void expect_no_control_bytes(std::string report) {
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), '\x1A');
  report.pop_back();
  for (size_t i = 0; i < report.size(); ++i) {
    const auto c = static_cast<unsigned char>(report[i]);
    if (c == '\r' && i + 1 < report.size() && report[i + 1] == '\n') {
      ++i;
      continue;
    }
    EXPECT_GE(c, 0x20) << "byte " << i << " of the report";
  }
}

// The file offset of the first value byte of record 1.
inline size_t first_value_offset(const std::string& table) {
  const std::string bytes = read_file(table);
  return static_cast<unsigned char>(bytes.at(8)) +
         256u * static_cast<unsigned char>(bytes.at(9)) + 1;
}

}  // namespace tova::testing
