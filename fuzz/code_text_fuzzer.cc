// The text form of code tables over arbitrary text and arbitrary tables:
// parsing never fails but with a message, and what is shown parses back to
// the same text.
//
// Input: the first 200 bytes are a table to show; the whole input is also
// parsed as text.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <variant>

#include "printer/code_text.h"

namespace {

void check_round_trip(const tova::PrinterCodeTable& table) {
  const std::string text = tova::format_code_text(table);
  const auto again = tova::parse_code_text(text);
  // Codes of a foreign table may overlap and then take more room than the
  // table has: that is the one fault the shown text may have.
  if (const auto* error = std::get_if<tova::CodeTextError>(&again)) {
    if (error->message.find("more than the") == std::string::npos) std::abort();
    return;
  }
  if (tova::format_code_text(std::get<tova::PrinterCodeTable>(again)) != text) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tova::PrinterCodeTable table;
  std::memcpy(table.bytes.data(), data,
              std::min<size_t>(size, table.bytes.size()));
  check_round_trip(table);

  const auto parsed = tova::parse_code_text(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* error = std::get_if<tova::CodeTextError>(&parsed)) {
    if (error->line < 1 || error->message.empty()) std::abort();
  } else {
    check_round_trip(std::get<tova::PrinterCodeTable>(parsed));
  }
  return 0;
}
