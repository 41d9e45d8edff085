// tova-codes' reading of a code file on arbitrary bytes: the file's shape
// says whether the whole table lies in it, and a table that show takes
// round-trips through its text form and build's file to the same codes.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/unique_fd.h"
#include "platform/write_all.h"
#include "printer/code_file.h"
#include "printer/code_text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// A file in memory holding `bytes`.
tova::UniqueFd memory_file(std::string_view bytes) {
  tova::UniqueFd fd(memfd_create("code-file", MFD_CLOEXEC));
  check(fd.valid() && tova::write_all(fd.get(), bytes));
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tova::UniqueFd fd = memory_file(bytes);
  const tova::CodeFileShape shape = tova::code_file_shape(fd.get());
  check(shape.size == static_cast<int64_t>(size));
  check(shape.table_whole() == shape.shortfall().empty());
  const tova::PrinterCodeTable table = tova::read_code_file(fd.get(), shape);
  if (!tova::is_file_of_tova_codes(bytes)) {
    // What tova-codes makes is no other file.
    check(tova::code_file_bytes(table) != bytes);
  }
  if (!shape.table_whole() || !tova::code_table_fault(table).empty()) {
    return 0;
  }
  // What show prints, build reads back into a file of the same codes.
  const std::string text = tova::format_code_text(table);
  const auto parsed = tova::parse_code_text(text);
  check(std::holds_alternative<tova::PrinterCodeTable>(parsed));
  const auto& again = std::get<tova::PrinterCodeTable>(parsed);
  check(tova::code_table_fault(again).empty());
  check(tova::format_code_text(again) == text);
  const std::string file = tova::code_file_bytes(again);
  check(tova::is_file_of_tova_codes(file));
  const tova::UniqueFd rebuilt = memory_file(file);
  const tova::CodeFileShape rebuilt_shape =
      tova::code_file_shape(rebuilt.get());
  check(rebuilt_shape.table_whole());
  check(tova::read_code_file(rebuilt.get(), rebuilt_shape).bytes ==
        again.bytes);
  return 0;
}
