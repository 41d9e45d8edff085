// What the built program says on standard error: why a run that ends with a
// code other than 0 ended, with the file's path and the system's reason, and
// warnings about data a user should know about, while standard output
// carries the console texts alone.  Names are GB2312 in the files and show in
// the terminal's character set.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/new_user_files.h"
#include "support/files.h"
#include "support/gb.h"
#include "support/locale.h"

namespace tova {
namespace {

using testing::gb;
using testing::ScratchDir;
using testing::write_file;
namespace new_user = testing::new_user;

constexpr char kRowPattern[] = "Name *1      &FIELD\r\n";

struct DiagnosticCase {
  const char* name;
  std::string options;  // the option line of the parameter file REP
  std::string sample;   // REP.SMP
  int exit_code;
  const char* console;            // the last console line, UTF-8; "" for none
  std::vector<std::string> said;  // parts of standard error, in order
  const char* locale = "C";
  const char* table = "staff";  // the table's name in REP
};

// Lays out the directory of a case: the staff table, the codes, REP and
// REP.SMP, and what some cases need besides.
void prepare(const ScratchDir& dir, const DiagnosticCase& c) {
  new_user::write_table_and_codes(dir);
  write_file(dir.file("REP"),
             std::string(c.table) + "\r\n" + c.options + "\r\n");
  write_file(dir.file("REP.SMP"), c.sample);
  const std::string name = c.name;
  if (name == "DiskFull") {
    ASSERT_EQ(symlink("/dev/full", dir.file("FULL.TXT").c_str()), 0);
  } else if (name == "CutTable") {
    // The header says two records; the file ends inside the second.
    const auto path = dir.file("STAFF.DBF");
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 40);
  } else if (name == "SampleIsAFolder") {
    ASSERT_EQ(mkdir(dir.file("FOLDER").c_str(), 0755), 0);
  } else if (name == "SpoolerFails") {
    ASSERT_EQ(mkdir(dir.file("bin").c_str(), 0755), 0);
    write_file(dir.file("bin/lp"), "#!/bin/sh\ncat >/dev/null\nexit 3\n");
    ASSERT_EQ(chmod(dir.file("bin/lp").c_str(), 0755), 0);
  } else if (name == "TableIsAFolder") {
    std::filesystem::remove(dir.file("STAFF.DBF"));
    ASSERT_EQ(mkdir(dir.file("STAFF.DBF").c_str(), 0755), 0);
  } else if (name == "NotDbase") {
    write_file(dir.file("STAFF.DBF"), "not a table at all");
  }
}

class Diagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

TEST_P(Diagnostics, StandardErrorSaysWhatHappened) {
  const DiagnosticCase& c = GetParam();
  if (std::string(c.locale) != "C" && !testing::locale_available(c.locale)) {
    GTEST_SKIP() << "no " << c.locale;
  }
  ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(prepare(dir, c));
  std::map<std::string, std::string> env = {{"LC_ALL", c.locale}};
  if (std::string(c.name) == "SpoolerFails") {
    env["PATH"] = dir.file("bin") + ":/usr/bin:/bin";
  }
  const auto result = testing::run_tova_binary({"REP"}, "", dir.path(), env);
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  // The console texts alone on standard output, ending with the message.
  EXPECT_EQ(result.out.find("tova:"), std::string::npos);
  const std::string console =
      std::string(c.locale) == "C" ? gb(c.console) : std::string(c.console);
  if (*c.console != '\0') {
    const std::string last = console + "\n";
    ASSERT_GE(result.out.size(), last.size());
    EXPECT_EQ(result.out.substr(result.out.size() - last.size()), last);
  }
  size_t at = 0;
  for (const std::string& part : c.said) {
    const size_t found = result.err.find(part, at);
    ASSERT_NE(found, std::string::npos) << "\"" << part << "\" missing in:\n"
                                        << result.err;
    at = found + part.size();
  }
}

const std::string kGbFolderOutput =
    "/S=REP.SMP/O=" + gb("无此目录") + "\\OUT.TXT/TP=2";

INSTANTIATE_TEST_SUITE_P(
    Cases, Diagnostics,
    ::testing::Values(
        DiagnosticCase{"NoFieldLine",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "Name *1\r\n",
                       19,
                       "",
                       {"tova: REP.SMP: the sample table has no usable "
                        "&FIELD row pattern: it has no &FIELD line\n"}},
        DiagnosticCase{"ShortTextInFront",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "*1&FIELD\r\n",
                       19,
                       "",
                       {"REP.SMP: ",
                        "the text in front of &FIELD is "
                        "shorter than 4 bytes"}},
        DiagnosticCase{"NoColumnMarker",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "Name         &FIELD\r\n",
                       19,
                       "",
                       {"REP.SMP: ", "holds no column marker"}},
        DiagnosticCase{"NoSuchFolder",
                       "/S=REP.SMP/O=NODIR\\OUT.TXT/TP=2",
                       kRowPattern,
                       9,
                       "输出文件名错",
                       {"tova: NODIR/OUT.TXT: cannot open the output: No such "
                        "file or directory\n"}},
        DiagnosticCase{"DiskFull",
                       "/S=REP.SMP/O=FULL.TXT/TP=2",
                       kRowPattern,
                       9,
                       "输出文件写入失败",
                       {"FULL.TXT",
                        ": cannot write: No space left on "
                        "device\n"}},
        DiagnosticCase{"SpoolerFails",
                       "/S=REP.SMP/O=PRN/TP=2/PM=0",
                       kRowPattern,
                       9,
                       "输出文件写入失败",
                       {"the printer spooler ended with exit status 3\n"}},
        DiagnosticCase{"NoSuchTable",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       7,
                       "STAFFX.DBF数据库不存在!",
                       {"tova: STAFFX.DBF: the table does not exist or cannot "
                        "be read\n"},
                       "C",
                       "staffx"},
        DiagnosticCase{"TableIsAFolder",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       7,
                       "STAFF.DBF数据库不存在!",
                       {"STAFF.DBF: the table cannot be opened: Is a "
                        "directory\n"}},
        DiagnosticCase{"NotDbase",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       8,
                       "非dBASE数据库",
                       {"STAFF.DBF: not a dBASE table\n"}},
        DiagnosticCase{"SampleIsAFolder",
                       "/S=FOLDER/O=OUT.TXT/TP=2",
                       kRowPattern,
                       6,
                       "样本表格文件名错",
                       {"FOLDER: the sample table cannot be read"}},
        DiagnosticCase{"PageTooShort",
                       "/S=REP.SMP/O=OUT.TXT/TP=2/PL=0",
                       kRowPattern,
                       21,
                       "",
                       {"tova: the settings cannot print the report ("}},
        // Data a user should know about: the run goes on.
        DiagnosticCase{"CutTable",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: STAFF.DBF: the header promises 2 "
                        "records, the file holds 1"}},
        DiagnosticCase{"Utf8SampleTable",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "姓名 *1      &FIELD\r\n",
                       0,
                       "",
                       {"tova: warning: REP.SMP: the sample table looks like "
                        "UTF-8 text, but TOVA reads GB2312",
                        "iconv -f UTF-8 -t GB2312 'REP.SMP'"}},
        DiagnosticCase{"Utf8ParameterFile",
                       "/S=REP.SMP/O=报表.TXT/TP=2",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: REP: the parameter file looks like "
                        "UTF-8 text",
                        "iconv -f UTF-8 -t GB2312 'REP'"}},
        DiagnosticCase{"EmptyRange",
                       "/S=REP.SMP/O=OUT.TXT/TP=2/B=2/E=1",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: no record is in the range /B=2 to "
                        "/E=1"}},
        // /E= beyond the table's end of two records: blank rows or groups.
        DiagnosticCase{"BlankRowsBehindTheTable",
                       "/S=REP.SMP/O=OUT.TXT/TP=2/E=5",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: /E=5 lies beyond the table's end (2 "
                        "records): the report prints 3 empty rows, from "
                        "record 3 to record 5\n"}},
        DiagnosticCase{"BlankGroupsBehindTheTable",
                       "/S=REP.SMP/O=OUT.TXT/TP=3/ST=2/E=10",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: /E=10 lies beyond the table's end (2 "
                        "records): the report prints 4 empty record groups, "
                        "from record 3 to record 9\n"}},
        DiagnosticCase{"RangeBehindWhereBlankRowsStop",
                       "/S=REP.SMP/O=OUT.TXT/TP=2/B=70000/E=80000",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: no record is in the range /B=70000 "
                        "to /E=80000: /B= lies beyond the table's end, and "
                        "empty rows go no further than record 65535 or the "
                        "table's last record, whichever is greater\n"}},
        // A GB2312 name shows as the console shows it: bytes in the C
        // locale, UTF-8 in a UTF-8 one.
        DiagnosticCase{"GbNameInTheCLocale",
                       kGbFolderOutput,
                       kRowPattern,
                       9,
                       "输出文件名错",
                       {"tova: " + gb("无此目录") + "/OUT.TXT: cannot open"}},
        DiagnosticCase{"GbNameInAUtf8Locale",
                       kGbFolderOutput,
                       kRowPattern,
                       9,
                       "输出文件名错",
                       {"tova: 无此目录/OUT.TXT: cannot open"},
                       "C.UTF-8"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tova
