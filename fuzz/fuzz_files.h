// Files for the fuzz targets: one scratch directory per process, under /tmp
// so that its path holds no dot (table names are cut at their first one),
// removed at exit, and whole-file writes into it.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tova::fuzzing {

// Both live to the very end of the process (never destroyed), since the
// exit handler that removes the files runs after static destructors may have.
inline std::vector<std::string>& files_to_remove() {
  static auto* files = new std::vector<std::string>;
  return *files;
}

inline const std::string& scratch_dir() {
  static const std::string* dir = [] {
    char pattern[] = "/tmp/tova-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    auto* path = new std::string(pattern);
    atexit([] {
      for (const auto& file : files_to_remove()) unlink(file.c_str());
      rmdir(scratch_dir().c_str());
    });
    return path;
  }();
  return *dir;
}

// The path of `name` in the scratch directory.
inline std::string scratch_file(const std::string& name) {
  const std::string path = scratch_dir() + "/" + name;
  auto& files = files_to_remove();
  bool known = false;
  for (const auto& file : files) known = known || file == path;
  if (!known) files.push_back(path);
  return path;
}

inline void write_bytes(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) abort();
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) abort();
    done += static_cast<size_t>(n);
  }
  close(fd);
}

// The whole file; empty when it cannot be read.
inline std::string read_bytes(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
    bytes.append(chunk, static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

}  // namespace tova::fuzzing
