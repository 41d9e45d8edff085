/*
 * Finds the printer code file, loads its table, and picks a letter's code and parameter descriptor
 * out of it. load_printer_codes tries the current directory, then the system copy, and hands the
 * open descriptor to code_file_shape and read_code_file; when neither opens, it ends the run with
 * a message on how to get a file. code_area and descriptor_of work on the loaded table alone, and
 * descriptor_byte is the way back for building one.
 */
#include "printer/code_table.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/dos_names.h"
#include "platform/program_folder.h"
#include "platform/unique_fd.h"
#include "printer/code_file.h"
#include "run/run_end.h"
#include "text/shell_word.h"

namespace tova {
namespace {

constexpr char kFileName[] = "ZOLK40.DAT";
// "ZOLK40.DAT 不存在!"
constexpr char kMissingFile[] = "ZOLK40.DAT \xB2\xBB\xB4\xE6\xD4\xDA!";

constexpr uint8_t kFirstDescriptor = 65;
constexpr uint8_t kLastDescriptor = 93;
constexpr uint8_t kDescriptorBias = 64;
// Disregarded when a descriptor is read; it makes the one that reads
// nothing a descriptor at all.
constexpr uint8_t kIgnoredDescriptorBit = 16;

// A file to read the table from; directories and the like do not count.
UniqueFd open_regular(const std::string& path) {
  // The check is made on the open descriptor and not on the path, so it speaks of the very file
  // that is read later.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info;
  if (fd.valid() && (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) {
    fd.reset();
  }
  return fd;
}

// The code file and its path.
UniqueFd open_code_file(const std::string& system_codes_path,
                        std::string& path) {
  // An ASCII name: every spelling of names is the same.
  if (const auto here = DosNames().find_existing(kFileName)) {
    UniqueFd fd = open_regular(*here);
    // Set even when the open failed; the system path then replaces it below, so that `path` names
    // the file whose descriptor is returned.
    path = *here;
    if (fd.valid()) return fd;
  }
  path = system_codes_path;
  if (system_codes_path.empty()) return UniqueFd();
  return open_regular(system_codes_path);
}

// The copy beside the running program, where the build makes one (for
// build/tova, build/ZOLK40.DAT); empty when there is none.
std::string copy_beside_program() {
  // The file name is appended directly, so the folder has to come with its closing slash.
  const std::string folder = running_program_folder();
  if (folder.empty()) return {};
  const std::string path = folder + kFileName;
  return open_regular(path).valid() ? path : std::string();
}

// Where the file was looked for, and how to get one.
std::string missing_file_detail(const std::string& system_codes_path) {
  std::string text = std::string(kFileName) +
                     ": the printer code file was found neither in the "
                     "current directory";
  text += system_codes_path.empty() ? " (and this build names no system copy)"
                                    : " nor at " + system_codes_path;
  const std::string beside = copy_beside_program();
  // The copy beside the program is offered in the message but not loaded.
  if (!beside.empty()) {
    text += "; the build made one beside this program: copy it here with: cp " +
            shell_word(beside) +
            " . (or install it as the system copy with cmake --install)";
  } else {
    text += "; install the system copy (cmake --install, or the package)";
  }
  text +=
      "; or write one here from a text table of printer codes with: "
      "tova-codes build TABLE.txt ZOLK40.DAT";
  return text;
}

}  // namespace

std::span<const uint8_t> code_area(const PrinterCodeTable& table, char letter) {
  if (letter < 'A' || letter > 'Z') return {};
  const auto index = static_cast<size_t>(letter - 'A');
  const int entry = table.bytes[index];
  // Z needs an entry behind its own, so the index holds one entry more than there are letters.
  const int next = table.bytes[index + 1];
  // The lower bound is the first byte of the table, not the first code byte: an area that reaches
  // into the index is still returned here, while code_table_fault reports it.
  if (next <= entry || entry < PrinterCodeTable::kValueOfFirstByte ||
      next > PrinterCodeTable::kEndValueLimit) {
    return {};
  }
  // The span points into `table` itself and is good for only as long as the table lives.
  return std::span<const uint8_t>(table.bytes)
      .subspan(static_cast<size_t>(entry - PrinterCodeTable::kValueOfFirstByte),
               static_cast<size_t>(next - entry));
}

std::optional<ParameterDescriptor> descriptor_of(uint8_t first_byte) {
  if (first_byte < kFirstDescriptor || first_byte > kLastDescriptor) {
    return std::nullopt;
  }
  const int d = first_byte - kDescriptorBias;
  // The count sits in bits 0 and 1, the digits in bits 2 and 3: 77 - 64 = 13 means one number of
  // three digits. Bit 4 drops out, so 80 gives 0 and 0, and 81 reads like 65.
  return ParameterDescriptor{d & 3, (d >> 2) & 3};
}

uint8_t descriptor_byte(ParameterDescriptor descriptor) {
  const int d = (descriptor.count & 3) | (descriptor.digits & 3) << 2;
  if (d == 0) return kDescriptorBias + kIgnoredDescriptorBit;
  return static_cast<uint8_t>(kDescriptorBias + d);
}

PrinterCodeTable load_printer_codes(const std::string& system_codes_path,
                                    std::optional<FileId>* file_read,
                                    Diagnostics* diagnostics) {
  std::string path;
  const UniqueFd fd = open_code_file(system_codes_path, path);
  if (!fd.valid()) {
    end_run(exit_code::kMissingFile, kMissingFile,
            missing_file_detail(system_codes_path));
  }
  // Taken from the descriptor, so it identifies the file really read even if the path has come to
  // name another.
  if (file_read != nullptr) *file_read = file_id_of_fd(fd.get());
  const CodeFileShape shape = code_file_shape(fd.get());
  if (diagnostics != nullptr && !shape.table_whole()) {
    diagnostics->warn(path + ": " + shape.shortfall() +
                      "; the codes it does not hold are none, so their "
                      "escapes ^A to ^Z print as they stand");
  }
  return read_code_file(fd.get(), shape);
}

}  // namespace tova
