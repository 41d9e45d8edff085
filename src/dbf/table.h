// Reading the dBASE table: the header and field descriptors into the
// FieldCatalog, and one record at a time into the fields' value buffers.
#pragma once

#include <cstdint>

namespace tova {

struct Run;

// Opens the table named by run.settings.database_name (its extension made
// .DBF) and fills run.catalog; ends the run with code 7 or 8 on failure.
void open_database(Run& run);

// Loads record `record` (counted from 1) into the value buffers, dates as
// YY.MM.DD and zero numbers blanked; blanks for a number outside the table.
void load_record(Run& run, uint16_t record);

}  // namespace tova
