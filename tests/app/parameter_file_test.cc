/*
 * Checks how a parameter file becomes run settings and the listing echoed to the console. Each
 * case writes the file TOVA, opens it through the run's text file and lets read_parameter_file
 * take the database name from the first non-empty line and the options from the first later line
 * that passes the option line test. Stored values and echoed text are compared separately, since
 * the same number may be shown differently from how it is kept. Expected Chinese text goes through
 * gb because the echo and the date hold GB2312 bytes. The last tests call the helpers for ignored
 * pieces, option lines and date parts directly, without a file.
 */
#include "app/parameter_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova {
namespace {

using testing::gb;
using testing::ScratchDir;
using testing::TestRun;
using testing::write_file;

// Reads `content` as the parameter file TOVA on 5 July 1995.
class ParameterFileTest : public ::testing::Test {
 protected:
  // The file has to be open before read_parameter_file runs, as that function gets only the run. A
  // failed ASSERT_TRUE leaves this helper but not the test that called it, so the checks behind it
  // would then see untouched settings.
  void read(const std::string& content) {
    write_file(dir_.file("TOVA"), content);
    ASSERT_TRUE(t_.run.text_file.open_read("TOVA"));
    read_parameter_file(t_.run);
    t_.run.text_file.close();
  }
  const RunSettings& settings() const { return t_.run.settings; }
  const std::string& echo() const { return t_.console.text; }
  // Reads the date as a C string, so the buffer has to hold a zero byte behind the text.
  std::string date() const { return settings().print_date.data(); }

  ScratchDir dir_;
  TestRun t_;
};

TEST_F(ParameterFileTest, EchoesEverySettingWithItsDefault) {
  // Empty and blank lines are skipped both before the database line and before the option line.
  // The name loses its surrounding blanks and is put in capitals, and LATER LINE, behind the
  // option line, has no effect.
  read("\r\n   \r\n  staff  \r\n\r\n/S=REP.SMP/E=3\r\nLATER LINE\r\n");
  EXPECT_EQ(echo(), gb("--参数表文件 TOVA 内容如下:--\n"
                       "[数据库文件名   dBASE file name ] = STAFF\n"
                       "[样本表格文件名 SAMPLE file   /S] = REP.SMP\n"
                       "[输出文件文件名 OUTPUT file   /O] = PRN\n"
                       "[输出报表的类型 REPORT TYPE  /TP] = 两维报表\n"
                       "[打印的起始记录 START record  /B] = 1\n"
                       "[打印的终止记录 END record    /E] = 3\n"
                       "[每页打印行数   PAGE lenth   /PL] = 58\n"
                       "[压缩打印否? 0=压缩 1=不压缩 /TT] = 0\n"
                       "[左边空白列数   LEFT margin  /LM] = 1\n"
                       "[页间空白行数   MARGIN lines /PM] = 页间暂停\n"
                       "[起始页码       start CODE   /YM] = 1\n"
                       "[打表日期       print DATE/Y/M/D] = 1995年 7月 5日\n"));
  // No /O= was given, so the output falls back to PRN, and that name turns printer mode on.
  EXPECT_TRUE(settings().printer_mode);
  EXPECT_EQ(settings().database_name, "STAFF");
  EXPECT_EQ(settings().sample_name, "REP.SMP");
  EXPECT_EQ(settings().output_name, "PRN");
  EXPECT_EQ(settings().report_type, ReportType::kTwoDimensional);
  EXPECT_EQ(settings().first_record, 1);
  EXPECT_EQ(settings().last_record, 3);
  EXPECT_EQ(settings().page_length, 58);
  EXPECT_EQ(settings().uncompressed, 0);
  EXPECT_EQ(settings().left_margin, 1);
  EXPECT_EQ(settings().page_gap, 1);
  EXPECT_EQ(settings().page_number, 1);
}

TEST_F(ParameterFileTest, MultiDimensionalTypeTakesTheStepInstead) {
  // With /TP=3 the listing has a step line in place of the page length and compression lines, and
  // the /PL=9 and /TT=1 given here are passed over.
  read("DB\n/TP=3/ST=2/PL=9/TT=1/PM=3/YM=-4/LM=5/E=9\n");
  EXPECT_EQ(echo(), gb("--参数表文件 TOVA 内容如下:--\n"
                       "[数据库文件名   dBASE file name ] = DB\n"
                       "[样本表格文件名 SAMPLE file   /S] = TOVA\n"
                       "[输出文件文件名 OUTPUT file   /O] = PRN\n"
                       "[输出报表的类型 REPORT TYPE  /TP] = 多维报表\n"
                       "[打印的起始记录 START record  /B] = 1\n"
                       "[打印的终止记录 END record    /E] = 9\n"
                       "[记录跳转步长   STEP of jump /ST] = 2\n"
                       "[左边空白列数   LEFT margin  /LM] = 5\n"
                       "[页间空白行数   MARGIN lines /PM] = 3\n"
                       "[起始页码       start CODE   /YM] = -4\n"
                       "[打表日期       print DATE/Y/M/D] = 1995年 7月 5日\n"));
  EXPECT_EQ(settings().step, 2);
  EXPECT_EQ(settings().page_length, 0);  // neither read nor defaulted
  EXPECT_EQ(settings().uncompressed, 0);
  // The page number is kept unsigned: -4 becomes 4294967296 - 4 = 4294967292, while the echo above
  // still shows -4.
  EXPECT_EQ(settings().page_number, 4294967292u);
}

// Record numbers and the page number keep 32 bits, shown as the operator
// means them; the other settings keep 16 bits, shown signed.
TEST_F(ParameterFileTest, RecordAndPageNumbersKeep32BitsTheOthers16) {
  struct Case {
    const char* options;
    const char* echoed;  // the echo line behind "] = "
  };
  // Values wrap at the width of their field. With 32 bits, 4294967297 leaves 1, and 4294967296
  // leaves 0, which as an end record is echoed as [end]. With 16 bits, 70000 - 65536 = 4464, and
  // 40000 is shown signed as 40000 - 65536 = -25536. Record numbers are shown unsigned, so -1
  // reads 4294967295, but the page number is shown signed.
  const Case cases[] = {
      {"/B=40000", "START record  /B] = 40000"},
      {"/B=70000", "START record  /B] = 70000"},
      {"/B=-1", "START record  /B] = 4294967295"},
      {"/B=4294967297", "START record  /B] = 1"},
      {"/E=70000", "END record    /E] = 70000"},
      {"/E=-1", "END record    /E] = 4294967295"},
      {"/E=4294967296", "END record    /E] = [end]"},
      {"/TP=3/ST=40000", "STEP of jump /ST] = 40000"},
      {"/YM=40000", "start CODE   /YM] = 40000"},
      {"/YM=-3", "start CODE   /YM] = -3"},
      {"/YM=2147483648", "start CODE   /YM] = -2147483648"},
      {"/PL=40000", "PAGE lenth   /PL] = -25536"},
      {"/TT=70000", "/TT] = 4464"},
      {"/LM=-1", "LEFT margin  /LM] = -1"},
      {"/PM=40000", "MARGIN lines /PM] = -25536"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // A fresh run for each case keeps the settings and console text of the case before out of this
    // one.
    TestRun t;
    write_file(dir_.file("TOVA"), std::string("DB\n") + c.options + "\n");
    ASSERT_TRUE(t.run.text_file.open_read("TOVA"));
    read_parameter_file(t.run);
    t.run.text_file.close();
    // The line end belongs to the match: without it an expected "= 1" would also be found in "=
    // 10".
    EXPECT_NE(t.console.text.find(gb(c.echoed) + "\n"), std::string::npos)
        << testing::utf8(t.console.text);
  }
  // The stored side of the wrapping: the page length stays 40000 although its echo is negative,
  // and page number -3 is held as 4294967293.
  read("DB\n/B=70000/E=-1/PL=40000/YM=-3\n");
  EXPECT_EQ(settings().first_record, 70000u);
  EXPECT_EQ(settings().last_record, 4294967295u);
  EXPECT_EQ(settings().page_length, 40000);
  EXPECT_EQ(settings().page_number, 4294967293u);
}

TEST_F(ParameterFileTest, EndBelowStartEchoesEndAndKeepsTheNumber) {
  // An end record below the start record is shown as if none were set, yet the field keeps 3. Code
  // that uses last_record therefore can't take the echo as its value. /E= stands in front of /B=
  // here, so the comparison can't depend on the start being given first.
  read("DB\n/E=3/B=5\n");
  EXPECT_EQ(settings().last_record, 3);
  EXPECT_NE(echo().find(gb("END record    /E] = [end]\n")), std::string::npos);
}

TEST_F(ParameterFileTest, DateKeysOverrideTheSystemDate) {
  // A date key replaces its own part and leaves the others at the system date. Parts are padded on
  // the left or cut on the right to four bytes for the year and two for month and day: 95 becomes
  // "  95", 123 becomes "12", 12345 becomes "1234", and -5 just fits.
  const struct {
    const char* option_line;
    const char* date;
  } cases[] = {
      {"/S=X", "1995年 7月 5日"},
      {"/Y=95", "  95年 7月 5日"},
      {"/M=123/D=31", "1995年12月31日"},
      {"/Y=12345/M=-5/D=0", "1234年-5月 0日"},
  };
  for (const auto& c : cases) {
    TestRun t;
    write_file(dir_.file("TOVA"), std::string("DB\n") + c.option_line + "\n");
    ASSERT_TRUE(t.run.text_file.open_read("TOVA"));
    read_parameter_file(t.run);
    EXPECT_EQ(std::string(t.run.settings.print_date.data()), gb(c.date))
        << c.option_line;
  }
}

TEST_F(ParameterFileTest, OutputNameDecidesPrinterMode) {
  // A missing /O= and an empty one differ: the first gives PRN and printer mode, the second an
  // empty name and no printer mode. The key may be in small letters, and PRN counts as the printer
  // even with an extension.
  const struct {
    const char* option_line;
    const char* output;
    bool printer;
  } cases[] = {
      {"/O=LPT1", "LPT1", true},
      {"/o=prn.lst", "PRN.LST", true},
      {"/O=REPORT.TXT", "REPORT.TXT", false},
      {"/O=/TP=2", "", false},
      {"/S=A", "PRN", true},
      // A name is whole, blanks inside it kept, blanks and tabs around it
      // not: a DOS name cannot end in one.
      {"/O=A NAME WITH BLANKS AND MORE THAN 28 BYTES",
       "A NAME WITH BLANKS AND MORE THAN 28 BYTES", false},
      {"/S=DEMO.SMP /O= B.TXT /TP=2", "B.TXT", false},
      {"/O=\tB.TXT\t", "B.TXT", false},
      {"/O=   /TP=2", "", false},
  };
  for (const auto& c : cases) {
    // The run must be new here, because printer mode left on by one case would make the next
    // ignore its /O=.
    TestRun t;
    write_file(dir_.file("TOVA"), std::string("DB\n") + c.option_line + "\n");
    ASSERT_TRUE(t.run.text_file.open_read("TOVA"));
    read_parameter_file(t.run);
    EXPECT_EQ(t.run.settings.output_name, c.output) << c.option_line;
    EXPECT_EQ(t.run.settings.printer_mode, c.printer) << c.option_line;
  }
}

TEST_F(ParameterFileTest, CommandLinePrinterSwitchIgnoresTheOutputOption) {
  // Set before the read, as the switch on the command line would be: printer mode that is already
  // on wins over /O=.
  t_.run.settings.printer_mode = true;
  read("DB\n/O=REPORT.TXT\n");
  EXPECT_EQ(settings().output_name, "PRN");
  EXPECT_NE(echo().find(gb("OUTPUT file   /O] = PRN\n")), std::string::npos);
}

TEST_F(ParameterFileTest, SampleNameIsWholeAndDefaultsToTheFile) {
  // Unlike /O=, a blank /S= counts as missing: both give the parameter file's own name, TOVA. The
  // 300-byte name shows that no fixed length cuts it.
  const struct {
    std::string option_line;
    std::string sample;
  } cases[] = {
      {"/S=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234/O=X",
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
      {"/S=" + std::string(300, 'S') + "/O=X", std::string(300, 'S')},
      {"/S=DEMO.SMP /O=B.TXT", "DEMO.SMP"},
      {"/S=  /O=B.TXT", "TOVA"},
      {"/O=B.TXT", "TOVA"},
  };
  for (const auto& c : cases) {
    TestRun t;
    write_file(dir_.file("TOVA"), "DB\n" + c.option_line + "\n");
    ASSERT_TRUE(t.run.text_file.open_read("TOVA"));
    read_parameter_file(t.run);
    EXPECT_EQ(t.run.settings.sample_name, c.sample) << c.option_line;
  }
}

// Which line of the file is taken as the option line.
TEST_F(ParameterFileTest, OptionLineTestUsesSlashAndEqualPositions) {
  // The sample name tells which line was taken: a letter names the line, TOVA means an option line
  // without /S= was accepted, and an empty name means none was. So NAME=X/Y uses up the one option
  // line, and the /S=B behind it is never read.
  const struct {
    const char* file;
    const char* database;
    const char* sample;  // "" when no option line was taken
  } cases[] = {
      // The first non-empty line is the database line, whatever it holds.
      {"/S=A\n/S=B\n", "/S=A", "B"},
      // Slash at 21: skipped.
      {"DB\n12345678901234567890/S=A\n/S=B\n", "DB", "B"},
      // Equal sign at 2, then at 23: skipped.
      {"DB\n/=/S=A\n/2345678901234567890xy=/S=C\n/S=B\n", "DB", "B"},
      // Leading blanks do not count in the positions.
      {"DB\n                         /S=A\n", "DB", "A"},
      // A name, an equal sign and a later slash pass without any key.
      {"DB\nNAME=X/Y\n/S=B\n", "DB", "TOVA"},
      // Lines behind the option line are never options.
      {"DB\n/S=A\n/S=B/O=C\n", "DB", "A"},
      // No option line: the option fields keep their start values.
      {"DB\n", "DB", ""},
      // A last line without a line end is a line like the others.
      {"DB\n/S=A", "DB", "A"},
      {"DB\n/S=A\x1A\n", "DB", "A"},
      // Ctrl-Z ends the file; CR bytes vanish.
      {"D\rB\r\n/S=A\r\n", "DB", "A"},
      {"DB\n\x1A/S=A\n", "DB", ""},
  };
  for (const auto& c : cases) {
    TestRun t;
    write_file(dir_.file("TOVA"), c.file);
    ASSERT_TRUE(t.run.text_file.open_read("TOVA"));
    read_parameter_file(t.run);
    EXPECT_EQ(t.run.settings.database_name, c.database) << c.file;
    EXPECT_EQ(t.run.settings.sample_name, c.sample) << c.file;
  }
}

TEST_F(ParameterFileTest, FileWithoutOptionLineKeepsStartValues) {
  // The start values are not the defaults. Without an option line the type stays
  // multi-dimensional, the names stay empty and the date stays a fixed text with leading zeros; an
  // option line that lacks those keys would give two-dimensional, TOVA, PRN and the system date.
  // The echo stops after the database name.
  read("  only.dbf\n");
  EXPECT_EQ(settings().database_name, "ONLY.DBF");
  EXPECT_EQ(settings().sample_name, "");
  EXPECT_EQ(settings().output_name, "");
  EXPECT_EQ(settings().report_type, ReportType::kMultiDimensional);
  EXPECT_EQ(settings().first_record, 0);
  EXPECT_EQ(date(), gb("1991年07月19日"));
  EXPECT_EQ(echo(), gb("--参数表文件 TOVA 内容如下:--\n"
                       "[数据库文件名   dBASE file name ] = ONLY.DBF\n"));
}

TEST_F(ParameterFileTest, LongLinesAreReadInPiecesOf1499Bytes) {
  // 3000 bytes: pieces of 1499, 1499 and 2; only the option line behind
  // them holds a slash and an equal sign.
  read(std::string(3000, 'a') + "\n/S=X\n");
  // The first piece alone becomes the database name. The other two are tried as option lines and
  // passed over, so the search still reaches /S=X.
  EXPECT_EQ(settings().database_name, std::string(1499, 'A'));
  EXPECT_EQ(settings().sample_name, "X");
  // A full piece fills indices 0 to 1498 and its closing zero index 1499, so this byte would
  // change only if more than that were written.
  EXPECT_EQ(t_.run.work_line[1500], '\0');
}

TEST_F(ParameterFileTest, BinaryBytesNeverCrash) {
  std::string noise;
  // 37 is odd, so each run of 256 bytes holds every byte value once, zero, CR, LF and Ctrl-Z among
  // them. Nothing is checked after this read except that it returns.
  for (int i = 0; i < 20000; ++i)
    noise.push_back(static_cast<char>((i * 37 + 11) % 256));
  read(noise);
  // The length is given because a string built from the literal alone would end at its first zero
  // byte. The 19 bytes are the 18 written ones and the literal's own closing zero.
  read(std::string("DB\0XYZ\n/S=\0A\n/O=B\n", 19));
  EXPECT_EQ(settings().database_name, "DB");
  // A line cut by a zero byte reads up to it: "/S=" alone passes the test.
  EXPECT_EQ(settings().sample_name, "TOVA");
}

TEST(PiecesThatAreNoOption, AreThePiecesWithoutAKnownKey) {
  using Pieces = std::vector<std::string_view>;
  // A piece runs from one slash up to the next, and is reported when no known key directly follows
  // its slash and directly precedes the equal sign. Hence a blank in "/ S=A" or "/S =B" spoils the
  // key, while the blank behind the value in "/S=A /O=B" does no harm.
  const struct {
    const char* line;
    Pieces ignored;
  } cases[] = {
      {"/S=A/O=B/TP=2/B=1/E=2/PL=3/TT=0/ST=1/LM=1/PM=1/YM=1/Y=1/M=1/D=1", {}},
      {"/S=A /O=B", {}},
      // A Unix path: each '/' begins a piece.
      {"/S=LAY/DEMO.SMP/O=B.TXT", {"/DEMO.SMP"}},
      {"/PG=30/S=A", {"/PG=30"}},
      {"/S=A/", {"/"}},
      {"/ S=A/S =B", {"/ S=A", "/S =B"}},
      // Text in front of the first piece.
      {"NAME=X/Y", {"NAME=X", "/Y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pieces_that_are_no_option(c.line), c.ignored) << c.line;
  }
}

// Counted from 1, the first slash may stand at 20 but not at 21, and the first equal sign at 3 to
// 22 but not at 2 or 23. Only the first of each counts, so a later one in a good place does not
// help.
TEST(IsOptionLine, PositionsOfTheFirstSlashAndEqualSign) {
  EXPECT_TRUE(is_option_line("/S=A"));
  EXPECT_TRUE(is_option_line("1234567890123456789/=="));
  EXPECT_FALSE(is_option_line("12345678901234567890/S=A"));
  EXPECT_FALSE(is_option_line("/="));
  EXPECT_FALSE(is_option_line("/234567890123456789012=A"));
  EXPECT_TRUE(is_option_line("/23456789012345678901=A"));
  EXPECT_FALSE(is_option_line("NO KEY"));
}

TEST(PutDatePart, PadsWithBlanksAndCutsToTheWidth) {
  TestRun t;
  // The arguments behind the settings are value, width and byte offset. Each Chinese character
  // takes two bytes in GB2312, so the year lies at 0 to 3, the month at 6 and 7, the day at 10 and
  // 11. Only these bytes are overwritten; the characters between them come from the date's start
  // value.
  put_date_part(t.run.settings, 7, 2, 6);
  put_date_part(t.run.settings, 123, 2, 10);
  put_date_part(t.run.settings, 95, 4, 0);
  EXPECT_EQ(std::string(t.run.settings.print_date.data()),
            gb("  95年 7月12日"));
}

}  // namespace
}  // namespace tova
