#include "dbf/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace tova {

// A directory is no table, though Linux opens one for reading.  O_NONBLOCK
// keeps a FIFO named as the table from stopping the run in open(); its reads
// then fail and it is rejected like any other unreadable table.
bool TableFile::open(const std::string& path) {
  UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info;
  if (!fd.valid() || fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    return false;
  }
  fd_ = std::move(fd);
  path_ = path;
  reader_ = BlockReader();
  utf8_.reset();
  memo_.reset();
  missing_memo_.clear();
  texts_ = Texts::kNotWatched;
  return true;
}

std::optional<FileId> TableFile::identity() const {
  if (!fd_.valid()) return std::nullopt;
  return file_id_of_fd(fd_.get());
}

std::optional<uint64_t> TableFile::size() const {
  struct stat info;
  if (!fd_.valid() || fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(info.st_size);
}

std::span<const char> TableFile::read(uint64_t offset, size_t length) {
  return reader_.read(fd_.get(), offset, length);
}

}  // namespace tova
