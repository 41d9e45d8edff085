// The standard streams at start.  A program started with one of them closed
// (">&-", as cron jobs and daemons may) would hand that descriptor to the
// next file it opens: console texts would land in the report, keys would be
// read from the table.  So every closed one is opened on /dev/null first.
#pragma once

namespace tova {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null; called
// before any other file is opened.
void open_closed_standard_streams();

}  // namespace tova
