#include "platform/printer_device.h"

#include <string>

namespace tova {
namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c -= 32;
  }
  return out;
}

}  // namespace

bool is_printer_name(std::string_view name) {
  const std::string base = upper(name.substr(0, name.find('.')));
  if (base == "PRN") return true;
  return base.size() == 4 && base.compare(0, 3, "LPT") == 0 && base[3] >= '1' &&
         base[3] <= '9';
}

std::unique_ptr<OutputDevice> open_printer() {
  return nullptr;
}

}  // namespace tova
