#include "dbf/read_only_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

namespace tova {

// A directory is no file to read, though Linux opens one for reading.
// O_NONBLOCK keeps a FIFO of the name from stopping the run in open(); its
// reads then fail, and it is rejected like any other unreadable file.
bool ReadOnlyFile::open(const std::string& path) {
  UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info;
  if (!fd.valid() || fstat(fd.get(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  fd_ = std::move(fd);
  path_ = path;
  reader_ = BlockReader();
  return true;
}

std::optional<FileId> ReadOnlyFile::identity() const {
  if (!fd_.valid()) return std::nullopt;
  return file_id_of_fd(fd_.get());
}

std::optional<uint64_t> ReadOnlyFile::size() const {
  struct stat info;
  if (!fd_.valid() || fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(info.st_size);
}

std::span<const char> ReadOnlyFile::read(uint64_t offset, size_t length) {
  return reader_.read(fd_.get(), offset, length);
}

}  // namespace tova
