// The code page a table declares in the .cpg file beside it, as the GIS
// tools write one: only UTF-8 changes how the table is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_names.h"

namespace tova {

// The name of the code-page file of the table `dbf_name` (which ends in
// ".DBF"): the same name ending in ".CPG".
std::string code_page_name(std::string_view dbf_name);

// True when the text of a code-page file names UTF-8 ("UTF-8" or "UTF8", any
// letter case, white space around it ignored).
bool names_utf8_code_page(std::string_view text);

// What the code-page file beside a table declares.
enum class CodePage : uint8_t {
  kUndeclared,  // there is no code-page file
  kUtf8,        // it names UTF-8
  kOther,       // it names anything else, or is a directory
};

// The code page of the table `dbf_name`, from its code-page file found like
// the table (by `names`, whatever the letter case of its name).  The file is
// looked for once, and read only when it is no directory.
CodePage table_code_page(std::string_view dbf_name,
                         const DosNames& names = DosNames());

}  // namespace tova
