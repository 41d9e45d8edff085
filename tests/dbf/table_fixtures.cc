/*
 * Builds table bytes by hand and runs the opener on them. raw_table works out the header length
 * from its descriptors and joins the parts in file order, but it does not check the record length
 * or count, so callers can make them disagree with the rest. open_table puts the name in the run's
 * settings first, because tests read the rewritten name from there.
 */
#include "table_fixtures.h"

#include <filesystem>
#include <stdexcept>

#include "dbf/table.h"
#include "run/run_end.h"

namespace tova::testing {

namespace {

// Lowest byte first: 289 in two bytes is stored as 21 01 (hex).
void put_word(std::string& bytes, size_t at, uint32_t value, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

}  // namespace

std::string header_bytes(uint32_t record_count, uint16_t header_length,
                         uint16_t record_length) {
  std::string header(32, '\0');
  header[0] = 3;
  header[1] = 95;
  header[2] = 7;
  header[3] = 5;
  put_word(header, 4, record_count, 4);
  put_word(header, 8, header_length, 2);
  put_word(header, 10, record_length, 2);
  return header;
}

std::string descriptor_bytes(const std::string& name, char type, uint8_t length,
                             uint8_t decimals) {
  std::string descriptor(32, '\0');
  // As many bytes are replaced as put in, so the descriptor stays 32 long.
  descriptor.replace(0, std::min<size_t>(name.size(), 11), name, 0, 11);
  descriptor[11] = type;
  descriptor[16] = static_cast<char>(length);
  descriptor[17] = static_cast<char>(decimals);
  return descriptor;
}

std::string raw_table(const std::string& descriptors, uint16_t record_length,
                      uint32_t record_count, const std::string& records) {
  const auto header_length = static_cast<uint16_t>(32 + descriptors.size() + 1);
  return header_bytes(record_count, header_length, record_length) +
         descriptors + "\x0D" + records + "\x1A";
}

int open_table(TestRun& t, const std::string& name) {
  t.run.settings.database_name = name;
  return t.ends_with([&] {
    open_database(t.run.settings.database_name, t.run.table_file,
                  t.run.catalog);
  });
}

}  // namespace tova::testing
