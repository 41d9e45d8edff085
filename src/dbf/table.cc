/*
 * Gives the Run overloads of both table functions empty bodies.
 */
#include "dbf/table.h"

#include "app/run.h"

namespace tova {

void open_database(Run&) {}

void load_record(Run&, uint16_t) {}

}  // namespace tova
