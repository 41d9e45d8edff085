// DOS file names on a Linux file system: '\' separates directories like '/',
// an existing file is found whatever the ASCII letter case of its name, and
// in a UTF-8 locale a name's GB2312 characters are spelt in UTF-8 on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tova {

// The name with every '\' turned into '/'.
std::string with_unix_separators(std::string_view dos_name);

// The name with every '/' turned into '\', as a parameter file holds names:
// there a '/' begins the next option.
std::string with_dos_separators(std::string_view name);

// The last part of the name's path (behind its last '\' or '/') up to its
// first dot: SALES for SALES.TXT, ..\DATA\SALES or A.B.C's A.
std::string_view base_name(std::string_view dos_name);

// The name with its extension replaced: everything behind the base name
// goes and `extension` is put in its place, so SALES.TXT and SALES give
// SALES.DBF, A.B.C gives A.DBF and ./kehu.dbf gives ./kehu.DBF.  A dot in a
// folder's name is no extension.
std::string with_extension(std::string_view dos_name,
                           std::string_view extension);

// How the characters of a name meet the file system.  Names are held as
// GB2312 bytes (they come from parameter files and typed answers); in a
// UTF-8 locale the file system shows names as UTF-8, so there the name on
// disk is the UTF-8 form of those characters.  Contents never change.
enum class NameSpelling {
  kBytes,  // the bytes as they are
  kUtf8,   // GB2312 characters as UTF-8; raw GB2312 names still found
};

// DOS names on this file system, in one spelling, chosen once for the run
// from the locale (main) and handed to whatever opens files by name.
class DosNames {
 public:
  DosNames() = default;
  explicit DosNames(NameSpelling spelling) : spelling_(spelling) {}

  NameSpelling spelling() const { return spelling_; }

  // The path of the existing file or directory that the name designates.
  // Each path component is looked up in its directory in each of its
  // spellings (the UTF-8 form first, then the raw bytes): the exact name,
  // else a name that differs only in ASCII letter case (the first in byte
  // order).  nullopt when nothing matches.
  std::optional<std::string> find_existing(std::string_view dos_name) const;

  // The path under which a file of this name is created: an existing file
  // that matches the name as find_existing finds it, or else the name in
  // its first spelling, in a directory found as find_existing finds
  // directories.
  std::string path_for_create(std::string_view dos_name) const;

  // A name from the command line, which the terminal's character set
  // spells, as the program holds names: in a UTF-8 locale taken into
  // GB2312 (GB18030, its superset, for characters GB2312 lacks, so that
  // the name on disk is the one typed); bytes that are no UTF-8 stay as
  // they are.
  std::string from_command_line(std::string_view typed) const;

 private:
  NameSpelling spelling_ = NameSpelling::kBytes;
};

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
