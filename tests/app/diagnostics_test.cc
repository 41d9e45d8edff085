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

// This row gets past the pattern checks that the cases with exit code 19 fail: it has &FIELD, the
// marker *1 stands in front of it, and 13 bytes precede &FIELD where at least 4 are needed. What a
// case with this sample reports thus comes from something else.
constexpr char kRowPattern[] = "Name *1      &FIELD\r\n";

// The cases fill the members by position, so a new member belongs at the end with a default. The
// defaults let a plain case stop after said; one that sets args has to spell out locale and table
// too.
struct DiagnosticCase {
  // Serves as the test's name in googletest, so it must be unique and made of letters and digits.
  // It is also the key by which prepare() and the test body choose a special setup: a case renamed
  // here alone loses its folder, link or fake spooler without any error at that place.
  const char* name;
  // With /ST=2/E=10 and a table of two records, groups begin at records 1, 3, 5, 7 and 9; the last
  // four lie wholly behind the table, hence "4 empty record groups, from record 3 to record 9".
  // With /TP=2/E=5 the empty rows are records 3, 4 and 5.
  std::string options;  // the option line of the parameter file REP
  std::string sample;   // REP.SMP
  // In these cases the code goes with the kind of trouble: 5 the parameter file, 6 the sample
  // table, 7 the table's name or opening, 8 a table that is not dBASE, 9 the output, 19 the row
  // pattern, 21 the settings. Warnings leave it at 0.
  int exit_code;
  const char* console;            // the last console line, UTF-8; "" for none
  // The parts need not adjoin, so text that varies or does not matter may lie between them. An
  // empty list is a demand of its own: standard error must then be empty.
  std::vector<std::string> said;  // parts of standard error, in order
  const char* locale = "C";
  // Goes into REP as it stands; the messages show it in capitals with the extension, staffx as
  // STAFFX.DBF. That extension counts towards the limit: "sub/" with 248 letters and ".DBF" is 4 +
  // 248 + 4 = 256 bytes, one too many.
  std::string table = "staff";  // the table's name in REP
  // The command line. Cases replace it when the fault lies in the parameter file's own name: a
  // folder that does not exist, /P with no name, or "sub/" and 252 letters, again 256 bytes.
  std::vector<std::string> args = {"REP"};
};

// The cases in which a file of the run is a folder.
const std::map<std::string, std::string> kFolders = {
    {"SampleIsAFolder", "FOLDER"},
    {"TableIsAFolder", "STAFF.DBF"},
    {"ParameterFileIsAFolder", "REP"},
};

// Lays out the directory of a case: the staff table, the codes, REP and
// REP.SMP, and what some cases need besides.
void prepare(const ScratchDir& dir, const DiagnosticCase& c) {
  // The ordinary files come first, because the branches below replace, cut or remove some of them.
  new_user::write_table_and_codes(dir);
  write_file(dir.file("REP"), c.table + "\r\n" + c.options + "\r\n");
  write_file(dir.file("REP.SMP"), c.sample);
  const std::string name = c.name;
  if (const auto folder = kFolders.find(name); folder != kFolders.end()) {
    // REP and STAFF.DBF were just written as files and would make mkdir fail. FOLDER does not
    // exist yet, and remove() takes that without an error.
    std::filesystem::remove(dir.file(folder->second));
    ASSERT_EQ(mkdir(dir.file(folder->second).c_str(), 0755), 0);
  } else if (name == "DiskFull") {
    // Opening /dev/full succeeds and writing to it fails with ENOSPC, so the run gets past opening
    // its output and fails in the write.
    ASSERT_EQ(symlink("/dev/full", dir.file("FULL.TXT").c_str()), 0);
  } else if (name == "CutTable") {
    // The header says two records; the file ends inside the second.
    const auto path = dir.file("STAFF.DBF");
    // Only the end is cut, so the header still counts two records. The 40 bytes depend on the
    // record length of the staff table: if that table changes, the cut must still end inside its
    // second record, or the warning names another count.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 40);
  } else if (name == "SpoolerFails") {
    ASSERT_EQ(mkdir(dir.file("bin").c_str(), 0755), 0);
    // The script sets its own PATH because the run's PATH holds nothing but this folder, where
    // there is no cat. Reading all input before the exit keeps the program from meeting a closed
    // pipe, so the exit status 3 is what it has to report.
    write_file(dir.file("bin/lp"),
               "#!/bin/sh\nPATH=/usr/bin:/bin\ncat >/dev/null\nexit 3\n");
    ASSERT_EQ(chmod(dir.file("bin/lp").c_str(), 0755), 0);
  } else if (name == "NotDbase") {
    write_file(dir.file("STAFF.DBF"), "not a table at all");
  }
}

// The fixture holds nothing: each case gets its own scratch directory in the test body, so no case
// sees the files of another.
class Diagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

TEST_P(Diagnostics, StandardErrorSaysWhatHappened) {
  const DiagnosticCase& c = GetParam();
  // The C locale is present on every system, but another one may not be installed; the case is
  // then skipped, since the program is not at fault.
  if (std::string(c.locale) != "C" && !testing::locale_available(c.locale)) {
    GTEST_SKIP() << "no " << c.locale;
  }
  ScratchDir dir;
  // A failed ASSERT in prepare() leaves only prepare(). Without this check the binary would run in
  // a half-made directory and fail for a misleading reason.
  ASSERT_NO_FATAL_FAILURE(prepare(dir, c));
  std::map<std::string, std::string> env = {{"LC_ALL", c.locale}};
  if (std::string(c.name) == "SpoolerFails") {
    // The scratch folder becomes the whole search path, so the lp found there is the script from
    // prepare() and a real spooler on the machine gets no job.
    env["PATH"] = dir.file("bin");
  }
  const auto result = testing::run_tova_binary(c.args, "", dir.path(), env);
  // Standard error is printed with a mismatch, as it usually names the reason for the unexpected
  // code.
  EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
  // The console texts alone on standard output, ending with the message.
  EXPECT_EQ(result.out.find("tova:"), std::string::npos);
  // The expected line is kept in UTF-8 but the program writes GB2312 bytes in the C locale, so it
  // is converted for that one. In the UTF-8 locale it is compared as it stands.
  const std::string console =
      std::string(c.locale) == "C" ? gb(c.console) : std::string(c.console);
  // An empty text means that the case makes no claim about the last line; it does not mean that
  // standard output must be empty.
  if (*c.console != '\0') {
    const std::string last = console + "\n";
    // Stops the test when the output is too short; the subtraction below would otherwise wrap
    // around and substr() would throw.
    ASSERT_GE(result.out.size(), last.size());
    EXPECT_EQ(result.out.substr(result.out.size() - last.size()), last);
  }
  if (c.said.empty()) {
    EXPECT_EQ(result.err, "");
  }
  // The search for a part starts behind the one before it, which checks their order. In "tova:
  // REP.SMP: ..." the part "REP.SMP: " is found at 6 and is 9 bytes long, so the next search
  // starts at 15.
  size_t at = 0;
  for (const std::string& part : c.said) {
    const size_t found = result.err.find(part, at);
    // This must be an ASSERT: adding the part's length to npos would wrap to a small number and
    // the next search would start at a meaningless place.
    ASSERT_NE(found, std::string::npos) << "\"" << part << "\" missing in:\n"
                                        << result.err;
    at = found + part.size();
  }
}

// The folder is in GB2312 here and is not created, so opening the output fails. Two cases share
// this line and differ in locale alone, which shows that the same bytes in REP come out as GB2312
// in one and as UTF-8 in the other.
const std::string kGbFolderOutput =
    "/S=REP.SMP/O=" + gb("无此目录") + "\\OUT.TXT/TP=2";

// A name is refused at 256 bytes, so the long names here are exactly one byte over the limit of
// 255, the folder and its separator included. Where an option names a folder it is written with \,
// as a / would begin the next option.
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
                        "be read; it is named in the parameter file REP: edit "
                        "REP, or remove it and TOVA asks for the table "
                        "again\n"},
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
                       {"tova: FOLDER: the sample table cannot be read: Is a "
                        "directory\n"}},
        DiagnosticCase{"SampleInNoFolder",
                       "/S=NODIR\\REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       6,
                       "样本表格文件名错",
                       {"tova: NODIR/REP.SMP: the sample table cannot be "
                        "created: No such file or directory\n"}},
        DiagnosticCase{"ParameterFileIsAFolder",
                       "",
                       "",
                       5,
                       "参数表文件名错",
                       {"tova: REP: the parameter file cannot be read: Is a "
                        "directory\n"}},
        DiagnosticCase{"ParameterFileInNoFolder",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       5,
                       "参数表文件名错",
                       {"tova: NODIR/REP: the parameter file cannot be "
                        "created: No such file or directory\n"},
                       "C",
                       "staff",
                       {"nodir/rep"}},
        DiagnosticCase{"PrinterSwitchAlone",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       5,
                       "参数表文件名错",
                       {"tova: no parameter file is named: /P alone is the "
                        "printer switch"},
                       "C",
                       "staff",
                       {"/P"}},
        DiagnosticCase{"NoOptionLine",
                       "",
                       kRowPattern,
                       6,
                       "样本表格文件名错",
                       {"tova: REP: the parameter file has no option line, so "
                        "it names no sample table"}},
        DiagnosticCase{"TooManyLines",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       std::string(401, '\n'),
                       6,
                       "样本表格行数超出 400",
                       {"tova: REP.SMP: the sample table has more than 400 "
                        "lines, the most it may have\n"}},
        // Names of more than 255 bytes, folders included, each refused with
        // its own message.
        DiagnosticCase{"LongParameterFileName",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       5,
                       "参数表文件名错",
                       {"the parameter file's name is longer than 255 bytes "
                        "(256)\n"},
                       "C",
                       "staff",
                       {"sub/" + std::string(252, 'p')}},
        DiagnosticCase{"LongTableName",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       kRowPattern,
                       7,
                       "",
                       {"the table's name is longer than 255 bytes (256)\n"},
                       "C",
                       "sub/" + std::string(248, 't')},
        DiagnosticCase{"LongSampleName",
                       "/S=SUB\\" + std::string(252, 'S') + "/O=OUT.TXT/TP=2",
                       kRowPattern,
                       6,
                       "样本表格文件名错",
                       {"the sample table's name is longer than 255 bytes "
                        "(256)\n"}},
        DiagnosticCase{"LongOutputName",
                       "/S=REP.SMP/O=SUB\\" + std::string(252, 'O') + "/TP=2",
                       kRowPattern,
                       9,
                       "输出文件名错",
                       {"the output's name is longer than 255 bytes (256)\n"}},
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
        // Text files of today's editors are read as their GB2312 text.
        DiagnosticCase{"Utf8SampleTable",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "姓名 *1      &FIELD\r\n",
                       0,
                       "",
                       {"tova: warning: REP.SMP: the sample table is UTF-8 "
                        "text, read as the GB2312 text it stands for\n"}},
        DiagnosticCase{"Utf8BeyondGb2312",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "價格 € *1    &FIELD\r\n",
                       0,
                       "",
                       {"REP.SMP: the sample table is UTF-8 text, read as the "
                        "GB2312 text it stands for, and 2 characters that "
                        "GB2312 lacks became ?\n"}},
        DiagnosticCase{"Utf8ParameterFile",
                       "/S=REP.SMP/O=报表.TXT/TP=2",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: REP: the parameter file is UTF-8 "
                        "text, read as the GB2312 text it stands for\n"}},
        // A byte-order mark in front of an ASCII file goes without a word.
        DiagnosticCase{"ByteOrderMark",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "\xEF\xBB\xBF" + std::string(kRowPattern),
                       0,
                       "",
                       {},
                       "C",
                       "\xEF\xBB\xBFstaff"},
        DiagnosticCase{"Tabs",
                       "/S=REP.SMP/O=OUT.TXT/TP=2",
                       "Title\r\nName\t*1      &FIELD\r\n\t*1 &END\r\n",
                       0,
                       "",
                       {"tova: warning: REP.SMP: the sample table holds tabs "
                        "(line 2 column 5, line 3 column 1); TOVA takes a tab "
                        "as one byte"}},
        DiagnosticCase{"PiecesThatAreNoOption",
                       "/S=REP.SMP /O=OUT.TXT/PG=30/S=LAY/X",
                       kRowPattern,
                       0,
                       "",
                       {"tova: warning: REP: the option line /S=REP.SMP "
                        "/O=OUT.TXT/PG=30/S=LAY/X holds what is no option, "
                        "ignored: /PG=30, /X (",
                        "the options are /S= /O= /TP= /B= /E= /PL= /TT= /ST= "
                        "/LM= /PM= /YM= /Y= /M= /D=; a / begins the next "
                        "option, ",
                        "so in an option line write folders with \\, as "
                        "/S=REPORTS\\DEMO.SMP)\n"}},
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

// A sample table behind the option line is the parameter file read again:
// its UTF-8 text is told of once, as the parameter file's.
TEST(Utf8Text, OfAParameterFileThatHoldsTheSampleTableIsToldOfOnce) {
  ScratchDir dir;
  new_user::write_table_and_codes(dir);
  // No /S= is given and the row pattern follows the option line, so REP is both parameter file and
  // sample table. The output's name is the only text outside ASCII, and it is enough to make the
  // whole file count as UTF-8.
  write_file(dir.file("REP"),
             "staff\r\n/O=报表.TXT/TP=2\r\n" + std::string(kRowPattern));
  const auto result =
      testing::run_tova_binary({"REP"}, "", dir.path(), {{"LC_ALL", "C"}});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The whole of standard error is compared, unlike in the cases above, because a second warning
  // about the same file is just what must not appear.
  EXPECT_EQ(result.err,
            "tova: warning: REP: the parameter file is UTF-8 text, read as the "
            "GB2312 text it stands for\n");
}

}  // namespace
}  // namespace tova
