// The built program with a table: the messages and exit codes of a missing
// or malformed table, byte for byte, and a table left exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/dbf_writer.h"
#include "support/files.h"
#include "support/gb.h"
#include "table_fixtures.h"

namespace tova::testing {
namespace {

// A scratch directory with a printer configuration file and a parameter
// file TOVA naming `database` and the report options.
struct RunDir {
  explicit RunDir(const std::string& database,
                  const std::string& output = "OUT.TXT") {
    write_file("ZOLK40.DAT", plain_printer_codes());
    write_file("TOVA", database + "\r\n/S=S.TXT/O=" + output + "/TP=2\r\n\x1A");
    write_file("S.TXT", "*1          &FIELD\r\n\x1A");
  }
  ScratchDir dir;
};

bool ends_with_line(const std::string& out, const std::string& line) {
  const std::string whole = "\n" + line + "\n";
  return out.size() >= whole.size() &&
         out.compare(out.size() - whole.size(), whole.size(), whole) == 0;
}

struct FileState {
  std::string bytes;
  struct timespec modified;
};

// Sets the table's time stamp far back, so that any write would show.
FileState settle(const std::string& path) {
  const struct timespec times[2] = {{978307200, 0}, {978307200, 0}};
  EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return {read_file(path), info.st_mtim};
}

void expect_unchanged(const std::string& path, const FileState& before) {
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, before.modified.tv_sec);
  EXPECT_EQ(info.st_mtim.tv_nsec, before.modified.tv_nsec);
  EXPECT_EQ(read_file(path), before.bytes);
}

TEST(TableRun, MissingTableEndsWithCode7) {
  RunDir r("sales.txt");
  const auto result = run_tova_binary({}, "", r.dir.path());
  EXPECT_EQ(result.exit_code, 7);
  EXPECT_TRUE(ends_with_line(result.out, "SALES.DBF" + gb("数据库不存在!")))
      << utf8(result.out);
}

TEST(TableRun, MalformedTableEndsWithCode8AndStaysAsItWas) {
  RunDir r("SALES");
  // Its record length is one byte short of its field.
  write_file("SALES.DBF", raw_table(descriptor_bytes("NAME", 'C', 10), 10, 1,
                                    std::string(10, 'x')));
  const FileState before = settle("SALES.DBF");
  const auto result = run_tova_binary({}, "", r.dir.path());
  EXPECT_EQ(result.exit_code, 8);
  EXPECT_TRUE(ends_with_line(result.out, gb("非dBASE数据库")))
      << utf8(result.out);
  expect_unchanged("SALES.DBF", before);
}

TEST(TableRun, TableIsNeverWritten) {
  for (const char* output : {"OUT.TXT", "SALES.DBF"}) {
    SCOPED_TRACE(output);
    RunDir r("SALES", output);
    write_dbf("sales.dbf", {{"NAME", 'C', 10}, {"DAY", 'D', 8}},
              {{"abc", "19910719"}, {"def", "19920101"}});
    const FileState before = settle("sales.dbf");
    const auto result = run_tova_binary({}, "", r.dir.path());
    // Naming the table as the output is refused before anything is written.
    EXPECT_EQ(result.exit_code, std::string(output) == "OUT.TXT" ? 0 : 9)
        << utf8(result.out);
    expect_unchanged("sales.dbf", before);
  }
}

}  // namespace
}  // namespace tova::testing
