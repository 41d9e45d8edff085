// Any bytes as the table: opening it ends the run with a message or gives a
// catalogue, and loading each of its records, and the numbers just outside
// the table, stays inside every buffer.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "app/run_end.h"
#include "dbf/table.h"
#include "support/fake_platform.h"

namespace {

// A directory of its own for the table, under /tmp so that its path holds
// no dot (the table name is cut at its first one) and stays short.
const std::string& table_dir() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/tova-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    return std::string(pattern);
  }();
  return dir;
}

std::string table_path() {
  return table_dir() + "/T.DBF";
}

void remove_table() {
  unlink(table_path().c_str());
  rmdir(table_dir().c_str());
}

void write_table(const uint8_t* data, size_t size) {
  const int fd = open(table_path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) abort();
    done += static_cast<size_t>(n);
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  table_dir();
  atexit(remove_table);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_table(data, size);
  tova::testing::TestRun t;
  t.run.settings.database_name = table_dir() + "/T";
  try {
    tova::open_database(t.run);
  } catch (const tova::RunEnd&) {
    return 0;
  }
  const uint32_t count = t.run.catalog.record_count;
  for (uint32_t record = 0; record <= count + 1; ++record) {
    tova::load_record(t.run, static_cast<uint16_t>(record));
  }
  return 0;
}
