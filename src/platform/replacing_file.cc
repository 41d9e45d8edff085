/*
 * Writes go to a uniquely named file beside the target, which commit() syncs, closes and renames
 * over it, while discard() unlinks it. From open() until one of them is done, the file is also
 * registered with the interruption module.
 */
#include "platform/replacing_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/interruption.h"

namespace tova {

bool ReplacingFile::open(const std::string& target) {
  discard();
  temp_ = target + ".XXXXXX";
  fd_ = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    temp_.clear();
    return false;
  }
  target_ = target;
  interruption::remove_on_signal(interruption::File::kReplacement, temp_);
  // mkostemp makes the file for its owner alone; the target gets what any
  // new file gets.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once.
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
  return true;
}

bool ReplacingFile::commit() {
  if (temp_.empty()) {
    errno = EBADF;
    return false;
  }
  int status = fsync(fd_);
  if (close(fd_) != 0) status = -1;
  fd_ = -1;
  // On failure temp_ stays set, so that discard() still finds the file to unlink.
  if (status != 0 || rename(temp_.c_str(), target_.c_str()) != 0) return false;
  interruption::keep(interruption::File::kReplacement);
  temp_.clear();
  return true;
}

void ReplacingFile::discard() {
  const int problem = errno;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    interruption::keep(interruption::File::kReplacement);
  }
  temp_.clear();
  errno = problem;
}

}  // namespace tova
