/*
 * Collects the --pages option, written with "=" or as two arguments, and leaves the other
 * arguments in their order; the first bad range ends the scan with an error.
 */
#include "app/page_option.h"

#include "text/page_range.h"

namespace tova {
namespace {

constexpr char kOption[] = "--pages";

}  // namespace

PageOption take_page_option(const std::vector<std::string>& args) {
  PageOption taken;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string range;
    if (arg == kOption) {
      if (i + 1 == args.size()) {
        taken.error = "--pages needs a range of pages, such as --pages=3-5";
        return taken;
      }
      range = args[++i];
    } else if (arg.starts_with(std::string(kOption) + "=")) {
      // sizeof counts the closing NUL, which makes room for the "=": 8 skipped characters turn
      // "--pages=3-5" into "3-5".
      range = arg.substr(sizeof kOption);
    } else {
      taken.rest.push_back(arg);
      continue;
    }
    std::string error;
    taken.pages = parse_page_range(range, error);
    if (!taken.pages) {
      taken.error = "--pages: " + error;
      return taken;
    }
  }
  return taken;
}

}  // namespace tova
