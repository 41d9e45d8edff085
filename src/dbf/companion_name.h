// The names of the files that lie beside a table and belong to it: its code
// page (.CPG) and its memo file (.DBT, .FPT).
#pragma once

#include <string>
#include <string_view>

namespace tova {

// The table's name `dbf_name` (which ends in ".DBF") with `extension`
// (".CPG", ".DBT", ...) in place of its own.
std::string companion_name(std::string_view dbf_name,
                           std::string_view extension);

}  // namespace tova
