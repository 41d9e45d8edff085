/*
 * Wraps read and pread so that a call interrupted by a signal is repeated; read_at also goes on
 * after a short read.
 */
#include "platform/read_some.h"

#include <errno.h>
#include <unistd.h>

namespace tova {

ssize_t read_some(int fd, std::span<char> into) {
  for (;;) {
    const ssize_t n = ::read(fd, into.data(), into.size());
    if (n >= 0 || errno != EINTR) return n;
  }
}

size_t read_at(int fd, int64_t offset, std::span<uint8_t> into) {
  size_t done = 0;
  while (done < into.size()) {
    // The count done moves both target and offset, so a short read resumes behind its last byte.
    const ssize_t n =
        pread(fd, into.data() + done, into.size() - done,
              static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace tova
