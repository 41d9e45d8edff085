// The code page a table declares in the .cpg file beside it, as the GIS
// tools write one: only UTF-8 changes how the table is read.
#pragma once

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

// True when the table has a code-page file, found like the table, whatever
// it says.
bool has_code_page_file(std::string_view dbf_name,
                        const DosNames& names = DosNames());

// True when the table's code-page file exists, found like the table (by
// `names`, whatever the letter case of its name), and names UTF-8.
bool table_is_utf8(std::string_view dbf_name,
                   const DosNames& names = DosNames());

}  // namespace tova
