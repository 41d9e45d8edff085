// GB2312 and UTF-8 for tests: expected texts are written readable, in UTF-8,
// and converted with the C library's iconv, independently of the program's
// own byte literals.
#pragma once

#include <string>
#include <string_view>

namespace tova::testing {

std::string gb(std::string_view utf8_text);
std::string utf8(std::string_view gb_text);

}  // namespace tova::testing
