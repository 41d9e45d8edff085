// A device that report output goes to instead of a disk file (the printer).
#pragma once

#include <string>
#include <string_view>

namespace tova {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Passes bytes on; false when they could not be.
  virtual bool write(std::string_view bytes) = 0;
  // Hands what was written so far over as a finished job, so that it is
  // printed now; the next write begins a new job.  False on failure.
  virtual bool end_job() = 0;
  // Ends the last job; false when it or any earlier one failed.
  virtual bool close() = 0;
  // What failed, in plain words, for standard error; empty when nothing did.
  virtual std::string problem() const { return {}; }
  // The device draws its sheets from the bytes (a PDF of them), so that
  // every page end must stand in them, also where a printer's paper only
  // runs on.
  virtual bool draws_sheets() const { return false; }
};

}  // namespace tova
