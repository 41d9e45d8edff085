// tova-codes: makes the printer configuration file ZOLK40.DAT from a
// readable table of printer codes, and shows the table of an existing one.
//
//   tova-codes build TABLE.txt ZOLK40.DAT
//   tova-codes show ZOLK40.DAT
//   tova-codes --help | --version

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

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
    "       control names (ESC), hex bytes (0x1B) or \"text\".\n"
    "show   prints the codes of a ZOLK40.DAT in that text form.\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n"
    "\n"
    "Exit codes: 0 done, 1 a file cannot be read or written, or the table\n"
    "has a fault, 2 bad usage.\n";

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

bool read_whole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  // For an empty file this insertion sets the fail bit of all, not of in, so an empty file counts
  // as read and gives an empty text.
  all << in.rdbuf();
  text = all.str();
  return !in.bad();
}

// A failed write leaves no half file under the target's name.
bool write_whole(const std::string& path, const std::string& bytes) {
  tova::ReplacingFile file;
  // The order of the && chain matters: commit is reached only after the open and the whole write
  // succeeded.
  return file.open(path) && tova::write_all(file.fd(), bytes) && file.commit();
}

// Reads and parses the whole table before the target is touched, so a table with a fault leaves an
// existing target as it was. The result is the exit code of the program.
int build(const std::string& table_path, const std::string& file_path) {
  std::string text;
  if (!read_whole(table_path, text)) {
    return fail(system_error("cannot read", table_path));
  }
  const auto parsed = tova::parse_code_text(text);
  if (const auto* error = std::get_if<tova::CodeTextError>(&parsed)) {
    // A fault in the table is shown as path:line: message, as in TABLE.txt:3: and the message,
    // without the program name that fail puts in front.
    std::cerr << table_path << ":" << error->line << ": " << error->message
              << "\n";
    return 1;
  }
  // The error case has returned above, so the variant holds the table and this get cannot throw.
  const auto& table = std::get<tova::PrinterCodeTable>(parsed);
  if (!write_whole(file_path, tova::code_file_bytes(table))) {
    return fail(system_error("cannot write", file_path));
  }
  return 0;
}

int show(const std::string& file_path) {
  const tova::UniqueFd fd(open(file_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return fail(system_error("cannot open", file_path));
  std::cout << tova::format_code_text(tova::read_code_file(fd.get()));
  // Flushed before the stream is tested, so that output still held in the buffer, for instance
  // with a full disk, can turn the exit code into 1.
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

// An exception from any command, such as running out of memory, ends here as a message and exit
// code 1 instead of terminating the program.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tova-codes: " << e.what() << "\n";
    return 1;
  }
}
