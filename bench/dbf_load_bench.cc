// Loading a whole table of 65,535 records, record by record, against a plain
// read of the same file: the loader should run close to the file's speed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "dbf/table.h"
#include "support/fake_platform.h"

namespace {

// The highest number 16 bits can hold: one more would wrap to 0 both in put_word and in the
// uint16_t cast for load_record.
constexpr int kRecords = 65535;

struct BenchField {
  const char* name;
  char type;
  int length;
  int decimals;
};

// The values appended in table_bytes must keep these widths and this order: 1 flag byte + 20 + 10
// + 8 + 1 + 40 + 5 = 85 bytes a record.
constexpr BenchField kFields[] = {{"NAME", 'C', 20, 0}, {"AMOUNT", 'N', 10, 2},
                                  {"DAY", 'D', 8, 0},   {"PAID", 'L', 1, 0},
                                  {"NOTE", 'C', 40, 0}, {"COUNT", 'N', 5, 0}};

// Low byte first, so 225 is stored as E1 00. Both bytes must already exist in the string.
void put_word(std::string& bytes, size_t at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

// Builds the file in memory: a header of 32 + 6 * 32 + 1 = 225 bytes, 65,535 records of 85 bytes
// and one end byte, 5,570,701 in all.
std::string table_bytes() {
  const int field_count = sizeof kFields / sizeof kFields[0];
  uint32_t record_length = 1;
  for (const BenchField& f : kFields) {
    record_length += static_cast<uint32_t>(f.length);
  }
  std::string bytes(32, '\0');
  bytes[0] = 3;
  // The record count is four bytes wide in this format; its upper two stay zero from the fill
  // above.
  put_word(bytes, 4, kRecords);
  put_word(bytes, 8, 32 + 32 * field_count + 1);
  put_word(bytes, 10, record_length);
  for (const BenchField& f : kFields) {
    std::string descriptor(32, '\0');
    // Overwrites as many zeros as the name has letters, so the descriptor stays 32 bytes long.
    descriptor.replace(0, std::char_traits<char>::length(f.name), f.name);
    descriptor[11] = f.type;
    descriptor[16] = static_cast<char>(f.length);
    descriptor[17] = static_cast<char>(f.decimals);
    bytes += descriptor;
  }
  bytes += '\x0D';
  for (int n = 1; n <= kRecords; ++n) {
    const std::string number = std::to_string(n);
    std::string record = " ";
    record += ("Customer " + number).append(20, ' ').substr(0, 20);
    // Right-aligned to 10 characters: n = 7 gives six spaces and "7.50". With at most five digits
    // the unsigned subtraction cannot wrap.
    record += n % 3 == 0
                  ? "      0.00"
                  : std::string(10 - number.size() - 3, ' ') + number + ".50";
    record += "19910719";
    record += n % 2 == 0 ? "T" : "F";
    record += std::string(40, static_cast<char>('a' + n % 26));
    record += n % 5 == 0
                  ? "    0"
                  : std::string(5 - std::min<size_t>(5, number.size()), ' ') +
                        number.substr(0, 5);
    bytes += record;
  }
  bytes += '\x1A';
  return bytes;
}

// The table, written once into a directory of its own that is the current
// directory while the benchmarks run (table names are short).
class TableFile {
 public:
  TableFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tova-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    previous_ = std::filesystem::current_path();
    // Must come before the file is opened, because path() is relative.
    std::filesystem::current_path(dir_);
    std::ofstream out(path(), std::ios::binary);
    const std::string bytes = table_bytes();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    size_ = bytes.size();
  }
  ~TableFile() {
    // Leaves the directory before it is deleted.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  std::string name() const { return "BENCH"; }
  std::string path() const { return "BENCH.DBF"; }
  size_t size() const { return size_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
  size_t size_ = 0;
};

// Built on the first call, which both benchmarks make ahead of their timed loops, and shared until
// the process exits.
const TableFile& table() {
  static const TableFile file;
  return file;
}

// The baseline: each iteration opens the file, reads it in 64 KiB blocks until read returns 0, and
// closes it.
void BM_PlainRead(benchmark::State& state) {
  const TableFile& file = table();
  std::string block(64 * 1024, '\0');
  for (auto _ : state) {
    const int fd = ::open(file.path().c_str(), O_RDONLY);
    ssize_t n = 0;
    while ((n = ::read(fd, block.data(), block.size())) > 0) {
      benchmark::DoNotOptimize(block.data());
    }
    ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// Each iteration starts from a fresh TestRun, so opening the table is timed along with the loads.
// The rate uses the same file size as BM_PlainRead, which makes the two comparable.
void BM_LoadWholeTable(benchmark::State& state) {
  const TableFile& file = table();
  for (auto _ : state) {
    tova::testing::TestRun t;
    t.run.settings.database_name = file.name();
    tova::open_database(t.run.settings.database_name, t.run.table_file,
                        t.run.catalog);
    // An int counter, since a uint16_t could never exceed 65,535 and the loop would not end.
    for (int n = 1; n <= kRecords; ++n) {
      tova::load_record(t.run.table_file, t.run.catalog,
                        static_cast<uint16_t>(n));
      benchmark::DoNotOptimize(t.run.catalog.fields[0].text());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_LoadWholeTable)->Unit(benchmark::kMillisecond);

}  // namespace
