// tova-codes: makes the printer configuration file ZOLK40.DAT from a
// readable table of printer codes, and shows the table of an existing one.
//
//   tova-codes build TABLE.txt ZOLK40.DAT
//   tova-codes show ZOLK40.DAT
//   tova-codes --help | --version
//
// Each command takes only what it is for: build a text table, never a
// folder or a code file, and writes over no file but one that it wrote
// itself; show a code file whose table lies whole in it and has a text
// form.

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dos_names.h"
#include "platform/read_some.h"
#include "platform/replacing_file.h"
#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "printer/code_file.h"
#include "printer/code_text.h"
#include "run/version.h"

namespace {

constexpr char kUsage[] =
    "usage: tova-codes build TABLE.txt ZOLK40.DAT\n"
    "       tova-codes show ZOLK40.DAT\n"
    "       tova-codes --help | --version\n"
    "\n"
    "build  makes ZOLK40.DAT from a text table of printer codes, one letter\n"
    "       a line: the letter, optionally args=PxW, then the code bytes as\n"
    "       control names (ESC), hex bytes (0x1B) or \"text\".  It replaces\n"
    "       only a ZOLK40.DAT that tova-codes made.\n"
    "show   prints the codes of a ZOLK40.DAT in that text form.\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit codes: 0 done, 1 a file cannot be read or written, is not what the\n"
    "command takes, or the table has a fault, 2 bad usage.\n";

// A text table holds a few dozen lines; one longer than this is no table.
constexpr size_t kLongestTable = size_t{1} << 20;
// Reading one byte more than a file that tova-codes wrote holds tells
// whether a file is as long as one.
constexpr size_t kCodeFileRead = tova::kTovaCodesFileSize + 1;

// Returns the exit code 1 along with printing, so that a caller can report and leave in one return
// statement.
int fail(const std::string& message) {
  std::cerr << "tova-codes: " << message << "\n";
  return 1;
}

// The reason comes from errno as it stands at this call, so the failed call has to be the last one
// that set it.
std::string system_error(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + strerror(errno);
}

// The file at `path` opened for reading, or the message why it cannot be
// used: it cannot be opened, it is a folder, or, where a code file is read
// (`code_file`), it is no regular file; that one is opened without waiting
// for a writer, as a FIFO would have it.
tova::UniqueFd open_input(const std::string& path, std::string& problem,
                          bool code_file = false) {
  const int flags = O_RDONLY | O_CLOEXEC | (code_file ? O_NONBLOCK : 0);
  tova::UniqueFd fd(open(path.c_str(), flags));
  struct stat info;
  if (!fd.valid() || fstat(fd.get(), &info) != 0) {
    problem = system_error("cannot read", path);
    return tova::UniqueFd();
  }
  if (S_ISDIR(info.st_mode)) {
    problem = path + " is a directory";
    return tova::UniqueFd();
  }
  if (code_file && !S_ISREG(info.st_mode)) {
    problem = path + " is no printer code file: it is no regular file";
    return tova::UniqueFd();
  }
  return fd;
}

// Up to `limit` bytes from the front of `fd`; nullopt when reading fails.
std::optional<std::string> read_front(int fd, size_t limit) {
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < limit) {
    const ssize_t n = tova::read_some(
        fd, std::span(chunk, std::min(sizeof chunk, limit - bytes.size())));
    if (n == 0) break;
    if (n < 0) return std::nullopt;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return bytes;
}

// Why the code file may not be written to `path`; empty when it may: a new
// file, or one that tova-codes wrote and that is not the table itself.
std::string output_problem(const std::string& path, int table_fd) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return "";  // a new file
  if (S_ISDIR(info.st_mode)) return path + " is a directory";
  const std::optional<tova::FileId> table = tova::file_id_of_fd(table_fd);
  if (table && table == tova::file_id_of_path(path)) {
    return path +
           " is the table itself; the code file goes to "
           "another name, such as ZOLK40.DAT";
  }
  const std::string not_made_here =
      path +
      " is no printer code file that tova-codes made, and it stays as it "
      "is; to replace it, remove it first";
  if (!S_ISREG(info.st_mode)) return not_made_here;
  std::string problem;
  const tova::UniqueFd fd = open_input(path, problem, true);
  if (!fd.valid()) return problem;
  const std::optional<std::string> front = read_front(fd.get(), kCodeFileRead);
  if (!front) return system_error("cannot read", path);
  if (!tova::is_file_of_tova_codes(*front)) return not_made_here;
  return "";
}

// A failed write leaves no half file under the target's name.
bool write_whole(const std::string& path, const std::string& bytes) {
  tova::ReplacingFile file;
  // The order of the && chain matters: commit is reached only after the open and the whole write
  // succeeded.
  return file.open(path) && tova::write_all(file.fd(), bytes) && file.commit();
}

int build(const std::string& table_path, const std::string& file_path) {
  std::string problem;
  const tova::UniqueFd table = open_input(table_path, problem);
  if (!table.valid()) return fail(problem);
  const std::optional<std::string> text =
      read_front(table.get(), kLongestTable + 1);
  if (!text) return fail(system_error("cannot read", table_path));
  if (text->size() > kLongestTable) {
    return fail(table_path +
                " is no table of printer codes: it is longer than 1 MiB");
  }
  if (text->find('\0') != std::string::npos) {
    if (tova::code_file_shape(table.get()).table_whole()) {
      return fail(table_path +
                  " is a printer code file, not a text table; the text "
                  "table comes first: tova-codes build TABLE.txt ZOLK40.DAT");
    }
    return fail(table_path +
                " is no text table of printer codes: it holds NUL bytes");
  }
  problem = output_problem(file_path, table.get());
  if (!problem.empty()) return fail(problem);
  const auto parsed = tova::parse_code_text(*text);
  if (const auto* error = std::get_if<tova::CodeTextError>(&parsed)) {
    std::cerr << table_path << ":" << error->line << ": " << error->message
              << "\n";
    return 1;
  }
  const auto& codes = std::get<tova::PrinterCodeTable>(parsed);
  if (!write_whole(file_path, tova::code_file_bytes(codes))) {
    return fail(system_error("cannot write", file_path));
  }
  return 0;
}

int show(const std::string& file_path) {
  std::string problem;
  const tova::UniqueFd fd = open_input(file_path, problem, true);
  if (!fd.valid()) return fail(problem);
  const tova::CodeFileShape shape = tova::code_file_shape(fd.get());
  const std::string no_code_file = file_path + " is no printer code file: ";
  if (!shape.table_whole()) return fail(no_code_file + shape.shortfall());
  const tova::PrinterCodeTable table = tova::read_code_file(fd.get(), shape);
  const std::string fault = tova::code_table_fault(table);
  if (!fault.empty()) {
    return fail(no_code_file + fault + ", which no text table gives");
  }
  std::cout << tova::format_code_text(table);
  std::cout.flush();
  return std::cout ? 0 : fail("cannot write the table");
}

int run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  // argc counts the program name too, so build with its two paths makes 4. A known command with
  // the wrong number of paths matches nothing below and ends at the usage text with code 2.
  if (command == "build" && argc == 4) return build(argv[2], argv[3]);
  if (command == "show" && argc == 3) return show(argv[2]);
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "tova-codes " << tova::kVersion << "\n";
    return 0;
  }
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A code file past the file size limit is a failed write, not a signal.
  signal(SIGXFSZ, SIG_IGN);
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tova-codes: " << e.what() << "\n";
    return 1;
  }
}
