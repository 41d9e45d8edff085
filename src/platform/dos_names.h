// DOS file names on a Linux file system: '\' separates directories like '/',
// and an existing file is found whatever the ASCII letter case of its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tova {

// The name with every '\' turned into '/'.
std::string with_unix_separators(std::string_view dos_name);

// The path of the existing file or directory that the name designates: the
// exact name when it exists, otherwise each path component matched without
// regard to ASCII letter case in its directory (an exact match wins, then the
// first match in byte order).  nullopt when nothing matches.
std::optional<std::string> find_existing(std::string_view dos_name);

// The path under which a file of this name is created: an existing file
// matching the name (as find_existing finds it), or else the name as given,
// in a directory found as find_existing finds directories.
std::string path_for_create(std::string_view dos_name);

// Identity of a file on disk, for telling whether two names mean one file.
struct FileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> file_id_of_path(const std::string& path);
std::optional<FileId> file_id_of_fd(int fd);

bool is_directory(const std::string& path);

}  // namespace tova
