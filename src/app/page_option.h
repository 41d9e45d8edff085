// The range of pages of a reprint, `--pages=FIRST-LAST` (or `--pages
// FIRST-LAST`), taken out of the command line wherever it stands, so that
// the parameter file and the printer switch are found as ever in what is
// left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/page_range.h"

namespace tova {

struct PageOption {
  std::vector<std::string> rest;   // the arguments without the option
  std::optional<PageRange> pages;  // the last one given
  std::string error;               // a range that is none; empty when good
};

PageOption take_page_option(const std::vector<std::string>& args);

}  // namespace tova
