// A file written under a temporary name beside its target and renamed over
// the target once it is whole, so that a write that fails leaves neither a
// half file under the target's name nor an older file spoilt.  tova-codes
// writes the printer-code file this way, tova-pdf its PDF.  The temporary
// file goes on every way out: a failure, an exception that unwinds past it,
// and a signal that ends the program (platform/interruption.h), so at most
// one ReplacingFile is open at a time.
#pragma once

#include <string>

namespace tova {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile() { discard(); }

  // Creates the temporary file beside `target`, with the permissions a new
  // file gets.  False, with errno set, when it cannot be made.
  bool open(const std::string& target);
  // The temporary file's descriptor, -1 when none is open.
  int fd() const { return fd_; }
  // Puts what was written in the target's place.  False, with errno set,
  // when that fails; the temporary file goes with discard().
  bool commit();
  // Removes the temporary file, if there is one, leaving errno as it was.
  void discard();

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
};

}  // namespace tova
