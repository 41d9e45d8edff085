#include "platform/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/char_conversion.h"
#include "text/ascii.h"

namespace tova {
namespace {

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `dir` whose name matches `component` without regard to case.
std::optional<std::string> match_in(const std::string& dir,
                                    std::string_view component) {
  DIR* stream = opendir(dir.empty() ? "." : dir.c_str());
  if (stream == nullptr) return std::nullopt;
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(stream)) {
    if (same_ignoring_case(entry->d_name, component)) {
      matches.emplace_back(entry->d_name);
    }
  }
  closedir(stream);
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

std::string joined(const std::string& dir, std::string_view component) {
  if (dir.empty()) return std::string(component);
  if (dir.back() == '/') return dir + std::string(component);
  return dir + "/" + std::string(component);
}

// Splits a path into its leading root ("/" or "") and its components.
std::vector<std::string_view> components_of(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  });
}

// The spellings under which a component may be on disk, the one for a new
// file first: its UTF-8 form (when it has one), then its bytes.
std::vector<std::string> spellings_of(std::string_view component,
                                      NameSpelling spelling) {
  std::vector<std::string> spellings;
  if (spelling == NameSpelling::kUtf8 && !is_ascii(component)) {
    if (auto utf8 =
            CharConversion("UTF-8", "GB18030").converted_text(component)) {
      spellings.push_back(std::move(*utf8));
    }
  }
  spellings.emplace_back(component);
  return spellings;
}

// The entry of `dir` that the component names: the exact name in any of its
// spellings, else a case-blind match of one.
std::optional<std::string> entry_for(
    const std::string& dir, const std::vector<std::string>& spellings) {
  for (const std::string& name : spellings) {
    const std::string exact = joined(dir, name);
    if (exists(exact)) return exact;
  }
  for (const std::string& name : spellings) {
    if (const auto match = match_in(dir, name)) return joined(dir, *match);
  }
  return std::nullopt;
}

// Resolves the components one by one; `last_may_be_new` keeps a final
// component that matches nothing, in its first spelling.
std::optional<std::string> resolve(std::string_view dos_name,
                                   NameSpelling spelling,
                                   bool last_may_be_new) {
  const std::string path = with_unix_separators(dos_name);
  if (path.empty()) return std::nullopt;
  if ((spelling == NameSpelling::kBytes || is_ascii(path)) && exists(path)) {
    return path;
  }
  const auto parts = components_of(path);
  if (parts.empty()) return std::nullopt;
  std::string resolved = path.front() == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto spellings = spellings_of(parts[i], spelling);
    if (const auto entry = entry_for(resolved, spellings)) {
      resolved = *entry;
    } else if (last_may_be_new && i + 1 == parts.size()) {
      resolved = joined(resolved, spellings.front());
    } else {
      return std::nullopt;
    }
  }
  // A trailing '/' names a directory: keep it so that opening fails as such.
  if (path.back() == '/') resolved += '/';
  return resolved;
}

// Where the last part of the name's path begins.
size_t last_part_at(std::string_view dos_name) {
  const size_t separator = dos_name.find_last_of("\\/");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string with_unix_separators(std::string_view dos_name) {
  std::string path(dos_name);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string with_dos_separators(std::string_view name) {
  std::string held(name);
  std::replace(held.begin(), held.end(), '/', '\\');
  return held;
}

std::string_view base_name(std::string_view dos_name) {
  const std::string_view last = dos_name.substr(last_part_at(dos_name));
  return last.substr(0, last.find('.'));
}

std::string with_extension(std::string_view dos_name,
                           std::string_view extension) {
  const size_t base_end = last_part_at(dos_name) + base_name(dos_name).size();
  std::string name(dos_name.substr(0, base_end));
  name += extension;
  return name;
}

std::optional<std::string> DosNames::find_existing(
    std::string_view dos_name) const {
  return resolve(dos_name, spelling_, false);
}

std::string DosNames::path_for_create(std::string_view dos_name) const {
  const auto found = resolve(dos_name, spelling_, true);
  return found ? *found : with_unix_separators(dos_name);
}

std::string DosNames::from_command_line(std::string_view typed) const {
  if (spelling_ != NameSpelling::kUtf8 || is_ascii(typed)) {
    return std::string(typed);
  }
  if (auto gb = CharConversion("GB2312", "UTF-8").converted_text(typed)) {
    return std::move(*gb);
  }
  if (auto gb = CharConversion("GB18030", "UTF-8").converted_text(typed)) {
    return std::move(*gb);
  }
  return std::string(typed);
}

std::optional<FileId> file_id_of_path(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino)};
}

std::optional<FileId> file_id_of_fd(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0) return std::nullopt;
  return FileId{static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino)};
}

bool is_directory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace tova
