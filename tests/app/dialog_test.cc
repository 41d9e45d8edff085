// The parameter dialog: its questions and defaults on the screen, the
// parameter file it writes, and the one case in which it ends the run.
#include "app/dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/parameter_file.h"
#include "platform/dos_names.h"
#include "run/run_end.h"
#include "support/fake_platform.h"
#include "support/files.h"
#include "support/gb.h"

namespace tova::testing {
namespace {

// A missing parameter file, just created empty, and the operator's answers.
class DialogRun {
 public:
  // Folders have to exist before the parameter file is created in one of them. The file is made
  // through the run's own text_file and stays open, since the dialog writes its answers there.
  DialogRun(const std::string& param_name, std::string script,
            const std::vector<std::string>& folders = {})
      : test_(std::move(script)) {
    for (const std::string& folder : folders) {
      std::filesystem::create_directories(dir_.file(folder));
    }
    test_.run.settings.param_name = param_name;
    test_.run.text_file.create_read_write(param_name);
  }

  // Runs the dialog; the exit code when it ended the run.
  std::optional<int> ask() {
    // A negative code means that the dialog came back by itself. It becomes nullopt, so that a run
    // ended with kDone is not taken for one that goes on.
    const int code = test_.ends_with([&] { run_parameter_dialog(test_.run); });
    if (code < 0) return std::nullopt;
    return code;
  }

  // Closes the run's file before reading it from disk, so it belongs after ask(). A test that
  // wants to go on reading through the run must not call it first.
  std::string file() {
    test_.run.text_file.close();
    return read_file(path());
  }
  bool file_left() const { return file_exists(path()); }
  Run& run() { return test_.run; }
  const std::string& screen() const { return test_.console.text; }

 private:
  std::string path() const {
    return dir_.file(with_unix_separators(test_.run.settings.param_name));
  }

  // Declared in front of test_, so the directory is made before the run and removed only after the
  // run, with any file it still holds open, is gone.
  ScratchDir dir_;
  TestRun test_;
};

// An empty string is a bare Enter. An empty list gives no input at all, so the first question
// already meets the end of input.
std::string answers(const std::vector<std::string>& lines) {
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  return script;
}

// The 13 questions that follow the one for the database, whose default depends on the parameter
// file's name. A multi-dimensional report is asked for /ST in place of /PL and /TT. The text is
// UTF-8 and needs gb() before it is compared with the screen.
const char kQuestionsType2[] =
    "[样本表格文件名 SAMPLE file   /S] = [ 缺省时,附加在参数表文件中 ] "
    "[输出文件文件名 OUTPUT file   /O] = [ REP.O ] "
    "[输出报表的类型 REPORT TYPE  /TP] = ( 2--两维  3--多维 )  [ 2 ] "
    "[打印的起始记录 START record  /B] = [ 1 ] "
    "[打印的终止记录 END record    /E] = [ end ] "
    "[每页打印行数   PAGE lenth   /PL] = [ 58 ] "
    "[压缩打印否? 0=压缩 1=不压缩 /TT] = [ 0 ] "
    "[左边空白列数   LEFT margin  /LM] = [ 1 ] "
    "[页间空白行数   MARGIN lines /PM] = [ 1--页间暂停 ] "
    "[起始页码       start CODE   /YM] = [ 1 ] "
    "[ 打表日期   年 YEAR  /Y] = [ 系统日期 Dynamic ] "
    "[            月 MONTH /M] = [ 系统日期 Dynamic ] "
    "[            日 DAY   /D] = [ 系统日期 Dynamic ] ";

TEST(ParameterDialog, EmptyAnswersWriteOnlyTheOutputAndType) {
  // Fifteen Enters, and the end of input, answer alike.
  for (const std::string& script :
       {answers(std::vector<std::string>(15)), std::string()}) {
    // The size tells the two scripts apart in a failure: 15 for the Enters, one more than the 14
    // questions, and 0 for the end of input.
    SCOPED_TRACE(script.size());
    DialogRun dialog("REP.PAR", script);
    EXPECT_EQ(dialog.ask(), std::nullopt);
    EXPECT_EQ(
        dialog.screen(),
        gb(std::string("下面送入的参数将存放在参数表文件 REP.PAR 中\n"
                       "[数据库文件名   dBASE file name ] = [ REP.DBF ] ") +
           kQuestionsType2));
    // No 0x1A byte: the generated sample table follows the option line.
    EXPECT_EQ(dialog.file(), "REP.DBF\r\n/O=REP.O/TP=2\r\n");
    const RunSettings& s = dialog.run().settings;
    // No sample file was named, so the sample table is expected in the parameter file itself, and
    // the file is left without an end mark for it to follow.
    EXPECT_TRUE(s.template_in_param_file);
    EXPECT_EQ(s.database_name, "REP.DBF");
    EXPECT_EQ(s.output_name, "REP.O");
    EXPECT_EQ(s.report_type, ReportType::kTwoDimensional);
  }
}

TEST(ParameterDialog, EveryAnswerOfAMultiDimensionalReport) {
  DialogRun dialog(
      "REP.PAR", answers({"sales.xyz", "REP.SMP", "out.txt", "3", "  5  ", "9",
                          "2", "0", "3", "4", "95", "7", "1"}));
  EXPECT_EQ(dialog.ask(), std::nullopt);
  // Options stand in the order of the questions. The answer "  5  " loses its trailing blanks but
  // keeps the leading ones. As a sample file is named, nothing has to follow the option line and
  // the file ends with 0x1A.
  EXPECT_EQ(dialog.file(),
            "sales.DBF\r\n"
            "/S=REP.SMP/O=out.txt/TP=3/B=  5/E=9/ST=2/LM=0/PM=3/YM=4"
            "/Y=95/M=7/D=1\r\n\x1A");
  // The default output name comes from the database just typed, sales.xyz giving sales.O, and not
  // from REP.PAR.
  EXPECT_NE(
      dialog.screen().find(
          gb("[输出文件文件名 OUTPUT file   /O] = [ sales.O ] "
             "[输出报表的类型 REPORT TYPE  /TP] = ( 2--两维  3--多维 )  [ 2 ] "
             "[打印的起始记录 START record  /B] = [ 1 ] "
             "[打印的终止记录 END record    /E] = [ end ] "
             "[记录跳转步长   STEP of jump /ST] = [ 1 ] "
             "[左边空白列数   LEFT margin  /LM] = [ 1 ] ")),
      std::string::npos);
  const RunSettings& s = dialog.run().settings;
  EXPECT_FALSE(s.template_in_param_file);
  EXPECT_EQ(s.database_name, "sales.DBF");
  EXPECT_EQ(s.output_name, "out.txt");
  EXPECT_EQ(s.report_type, ReportType::kMultiDimensional);
  // The sample's name is in the file but not yet in the settings; read_parameter_file() puts it
  // there, as WrittenFileReadsBackAsItsAnswers shows.
  EXPECT_EQ(s.sample_name, "");
}

TEST(ParameterDialog, ReportTypeAnswers) {
  struct Case {
    std::string answer;
    int type;
  };
  // Whatever is not the number 2 means 3, even a single blank; only an empty answer takes the
  // default. Numbers count in 16 bits: 65538 - 65536 = 2, while -2 becomes 65534 and so 3.
  for (const Case& c : std::vector<Case>{{"", 2},
                                         {"2", 2},
                                         {"02", 2},
                                         {"+2", 2},
                                         {" 2 ", 2},
                                         {"65538", 2},
                                         {"3", 3},
                                         {"5", 3},
                                         {"x", 3},
                                         {" ", 3},
                                         {"-2", 3}}) {
    SCOPED_TRACE("'" + c.answer + "'");
    DialogRun dialog("REP.PAR", answers({"", "S.SMP", "", c.answer}));
    dialog.ask();
    EXPECT_EQ(dialog.run().settings.report_type,
              report_type_of(static_cast<uint16_t>(c.type)));
    const std::string file = dialog.file();
    // The type is written as the 2 or 3 it was taken for, not as typed. It ends the line because
    // the script stops here and the later questions get no answer.
    EXPECT_NE(file.find("/TP=" + std::to_string(c.type) + "\r\n\x1A"),
              std::string::npos);
  }
}

TEST(ParameterDialog, DefaultDatabaseNames) {
  struct Case {
    std::string param_name;
    std::string shown;
  };
  // The default is the last part of the path up to its first dot, so A.B.C gives A.DBF. The bare
  // name TOVA yields no name before the extension, though TOVA.PAR does; dots in folder names do
  // not count.
  for (const Case& c :
       std::vector<Case>{{"REP.PAR", "REP.DBF"},
                         {"SALES", "SALES.DBF"},
                         {"A.B.C", "A.DBF"},
                         {"TOVA", ".DBF"},
                         {"TOVA.PAR", "TOVA.DBF"},
                         {".PAR", ".DBF"},
                         // In the parameter file's folder,
                         // written with '\'.
                         {"SUB/REP.PAR", "SUB\\REP.DBF"},
                         {"./SUB.D/REP", ".\\SUB.D\\REP.DBF"}}) {
    SCOPED_TRACE(c.param_name);
    DialogRun dialog(c.param_name, answers({"data"}), {"SUB", "SUB.D"});
    dialog.ask();
    EXPECT_NE(dialog.screen().find("[ " + c.shown + " ] "), std::string::npos);
    // A typed name wins over the default.
    EXPECT_EQ(dialog.file().substr(0, 10), "data.DBF\r\n");
  }
}

// The defaults made from the parameter file's name are written with '\'
// between folders, as typed names are: a '/' would begin the next option.
TEST(ParameterDialog, DefaultsKeepTheParameterFilesFolder) {
  for (const std::string param_name :
       {"SUB/REP.PAR", "./SUB/REP.PAR", "SUB\\REP.PAR"}) {
    SCOPED_TRACE(param_name);
    DialogRun dialog(param_name, answers(std::vector<std::string>(15)),
                     {"SUB"});
    EXPECT_EQ(dialog.ask(), std::nullopt);
    const std::string folder = param_name.front() == '.' ? ".\\SUB\\" : "SUB\\";
    std::string expected = folder;
    expected += "REP.DBF\r\n/O=";
    expected += folder;
    expected += "REP.O/TP=2\r\n";
    EXPECT_EQ(dialog.file(), expected);
  }
}

TEST(ParameterDialog, EmptyAnswerWithoutDefaultDeletesTheFileAndEnds) {
  // Names whose default would be a bare .DBF, with or without a folder in front.
  for (const std::string param_name : {"TOVA", ".PAR", "SUB/.PAR"}) {
    // Blanks alone count as no answer here, unlike at the question for the report type. The S.SMP
    // behind them would answer the next question if the dialog wrongly went on.
    for (const std::string& script :
         {answers({"", "S.SMP"}), answers({"   ", "S.SMP"}), std::string()}) {
      SCOPED_TRACE(param_name + " '" + script + "'");
      DialogRun dialog(param_name, script, {"SUB"});
      EXPECT_EQ(dialog.ask(), exit_code::kDone);
      EXPECT_FALSE(dialog.file_left());
      EXPECT_FALSE(dialog.run().text_file.is_open());
      // Nothing after the database question was asked.
      EXPECT_EQ(dialog.screen().find(gb("[样本表格文件名")), std::string::npos);
    }
  }
}

TEST(ParameterDialog, DatabaseAnswers) {
  struct Case {
    std::string answer;
    std::string line;
  };
  // 251 bytes and the 4 of .DBF make 255, the longest name taken.
  const std::string long_name(251, 'L');
  for (const Case& c :
       std::vector<Case>{{"sales", "sales.DBF"},
                         {"sales.xyz", "sales.DBF"},
                         {"a.b.c", "a.DBF"},
                         {"  sales  ", "  sales.DBF"},
                         // The extension is that of the last part of the path.
                         {"..\\data\\sales", "..\\data\\sales.DBF"},
                         {"./kehu.dbf", ".\\kehu.DBF"},
                         {"../data.2026/kehu", "..\\data.2026\\kehu.DBF"},
                         // 255 bytes with the extension: whole.
                         {long_name, long_name + ".DBF"}}) {
    SCOPED_TRACE(c.answer);
    DialogRun dialog("REP.PAR", answers({c.answer}));
    dialog.ask();
    EXPECT_EQ(dialog.run().settings.database_name, c.line);
    const std::string file = dialog.file();
    EXPECT_EQ(file.substr(0, file.find("\r\n")), c.line);
  }
}

// Names are taken whole; other answers are short numbers, cut to their
// buffer of 29 bytes.
TEST(ParameterDialog, NamesAreWholeOtherAnswersCutToTheirBuffers) {
  const std::string long_answer =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";  // 36 bytes
  DialogRun dialog("REP.PAR",
                   answers({"", long_answer, long_answer, "", long_answer}));
  dialog.ask();
  // Both names keep their 36 bytes; the answer for /B= keeps 29, the 26 letters and 012.
  EXPECT_EQ(dialog.file(),
            "REP.DBF\r\n/S=" + long_answer + "/O=" + long_answer +
                "/TP=2/B=" + long_answer.substr(0, 29) + "\r\n\x1A");
}

// A name longer than 255 bytes ends the run with the message and code of
// its kind, and the parameter file begun for the answers goes, so that the
// next run asks again; 255 bytes are taken.
TEST(ParameterDialog, RefusesNamesLongerThanTheyMayBe) {
  const std::string longest(255, 'N');
  const std::string longer(256, 'N');
  // In each case the last answer is the one refused. The table's is 252 bytes as typed and reaches
  // 256 only with its extension; the others have 256 by themselves.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int code;
    std::string message;
  } cases[] = {
      {"table",
       {longer.substr(4)},
       7,
       longer.substr(4) + ".DBF" + gb("数据库不存在!")},
      {"sample table", {"", longer}, 6, gb("样本表格文件名错")},
      {"output", {"", "", longer}, 9, gb("输出文件名错")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogRun refused("REP.PAR", answers(c.answers));
    EXPECT_EQ(refused.ask(), c.code);
    // The prompt ends in a blank and the messages hold none, so what follows the last blank on the
    // screen is the message alone.
    EXPECT_EQ(refused.screen().substr(refused.screen().rfind(' ') + 1),
              c.message + "\n");
    EXPECT_FALSE(refused.file_left());

    std::vector<std::string> fitting = c.answers;
    // The same answers with the last one cut to fit: 251 bytes for the table (code 7), which gets
    // .DBF added, and 255 for the others.
    fitting.back() = c.code == 7 ? longest.substr(4) : longest;
    DialogRun taken("REP.PAR", answers(fitting));
    EXPECT_EQ(taken.ask(), std::nullopt);
    EXPECT_NE(taken.file().find(fitting.back()), std::string::npos);
  }
}

TEST(ParameterDialog, WrittenFileReadsBackAsItsAnswers) {
  DialogRun dialog("REP.PAR",
                   answers({"sales", "REP.SMP", "", "", "2", "", "40", "1", "0",
                            "3", "", "96", "12", ""}));
  dialog.ask();
  tova::Run& run = dialog.run();
  // The dialog leaves the file open behind its last byte, so it has to go back to the start before
  // the same file is read.
  run.text_file.rewind();
  read_parameter_file(run);
  const RunSettings& s = run.settings;
  // Reading turns names into capitals: the dialog wrote sales.DBF and sales.O.
  EXPECT_EQ(s.database_name, "SALES.DBF");
  EXPECT_EQ(s.sample_name, "REP.SMP");
  EXPECT_EQ(s.output_name, "SALES.O");
  EXPECT_FALSE(s.printer_mode);
  EXPECT_EQ(s.report_type, ReportType::kTwoDimensional);
  EXPECT_EQ(s.first_record, 2);
  // No /E= was written for the empty answer, and 0 stands for a range without a given end.
  EXPECT_EQ(s.last_record, 0);
  EXPECT_EQ(s.page_length, 40);
  EXPECT_EQ(s.uncompressed, 1);
  EXPECT_EQ(s.left_margin, 0);
  EXPECT_EQ(s.page_gap, 3);
  EXPECT_EQ(s.page_number, 1);
  // The day takes the date of the run: 5 July 1995 at the test's clock.
  EXPECT_EQ(std::string(s.print_date.data()), gb("  96年12月 5日"));
}

}  // namespace
}  // namespace tova::testing
