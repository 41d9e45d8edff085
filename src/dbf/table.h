// Reading the dBASE table: the header and field descriptors into the
// FieldCatalog, and one record at a time into the fields' value buffers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos_names.h"

namespace tova {

struct FieldCatalog;
class TableFile;

// Opens the table named `database_name` (its extension made .DBF in place,
// as the banner then shows it) into `table` and fills `catalog`; ends the
// run with code 7 or 8 on failure.  The file is found as `names` find it.
void open_database(std::string& database_name, TableFile& table,
                   FieldCatalog& catalog, const DosNames& names = DosNames());

// Loads record `record` (counted from 1) into the value buffers in their
// shown form: bytes below 0x20 as blanks, dates as YY.MM.DD, zero numbers
// blanked, binary fields as text, a UTF-8 table's texts in GB2312; blanks
// for a number outside the table.  Every value then fills its shown width
// (Field::width) and holds no zero byte, which the reports rely on.
void load_record(TableFile& table, FieldCatalog& catalog, uint32_t record);

// The records the table file holds whole behind its header: fewer than the
// header's count when the file is cut inside its records.  The count itself
// for a file whose size is not known (no regular file).
uint64_t records_held(const TableFile& table, const FieldCatalog& catalog);

}  // namespace tova
