/*
 * Sets up the starting directory of a first run and builds the bytes that the run must leave in
 * its files and show on its screen. The expected texts are written out as UTF-8 literals and pass
 * through gb() before they are compared, so widths count GB2312 bytes, two for a Chinese or box
 * character. Nothing here is derived from the program's own output. The screen pieces are joined
 * by the tests without separators, so each must carry its own line ends.
 */
#include "app/new_user_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/dbf_writer.h"
#include "support/gb.h"

namespace tova::testing::new_user {
namespace {

// The piece is a string, not a char, because a box character takes several bytes in UTF-8; zero or
// fewer times gives an empty string.
std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The count must not be negative: the cast would turn it into a huge size.
std::string blanks(int count) {
  return std::string(static_cast<size_t>(count), ' ');
}

// A card rule: 5 fill characters over the label area, 34 over the value area.
std::string card_rule(std::string_view left, std::string_view fill,
                      std::string_view middle, std::string_view right) {
  // In GB2312 the rule is 2 + 10 + 2 + 68 + 2 = 84 bytes wide, the same as a content line.
  return std::string(left) + repeated(fill, 5) + std::string(middle) +
         repeated(fill, 34) + std::string(right);
}

// A content line: the name in the 10-byte label area, the placeholder at the
// start of the 68-byte value area.
std::string card_content(std::string_view name, std::string_view placeholder) {
  // The padding uses the size of the UTF-8 text, which equals the GB2312 width only for ASCII, so
  // names and placeholders must be ASCII and no longer than 10 and 68 bytes.
  return "┃" + std::string(name) + blanks(10 - static_cast<int>(name.size())) +
         "│" + std::string(placeholder) +
         blanks(68 - static_cast<int>(placeholder.size())) + "┃";
}

}  // namespace

// The second name is six Chinese characters, 12 bytes in GB2312, so it just fills NAME but needs
// two lines in a grid column of 8.
void write_table_and_codes(const ScratchDir& dir) {
  write_dbf(
      dir.file("STAFF.DBF"),
      {{"NAME", 'C', 12}, {"AGE", 'N', 3}, {"NOTE", 'C', 70}},
      {{"WANG", " 30", "Likes green tea."}, {gb("诸葛孔明先生"), " 25", ""}});
  // Without an overwrite option copy_file throws if the target exists, so this can be called once
  // per directory.
  std::filesystem::copy_file(TOVA_DEFAULT_CODES_FILE, dir.file("ZOLK40.DAT"));
}

std::vector<std::string> files_in(const ScratchDir& dir) {
  return file_names_in(dir.path());
}

// A mismatch is recorded but does not stop the calling test.
void expect_file(const ScratchDir& dir, const std::string& name,
                 const std::string& expected) {
  const std::string bytes = read_file(dir.file(name));
  EXPECT_EQ(bytes, expected) << name << " holds:\n" << utf8(bytes);
}

// The title row is inserted as given, so the caller pads it: "Staff List" gets 7 blanks on each
// side to reach 24 bytes. The 0x1A is added once, behind the converted text.
std::string grid(std::string_view title_row) {
  // Columns: serial at bytes 2-5, NAME at 8-15, AGE at 18-21; "*^" at
  // 24 - 9 = 15, "-- 完 --" at (24 - 8) / 2 = 8.
  return gb(std::string(title_row) +
            "&title\r\n"
            "                        &title\r\n"
            "┏━━┯━━━━┯━━┓&head\r\n"
            "┃序号│  NAME  │AGE ┃&head\r\n"
            "┠──┼────┼──┨&head &inter\r\n"
            "┃*0  │*1      │*2  ┃&field\r\n"
            "┃    │        │    ┃&spaceline\r\n"
            "┗━━┷━━━━┷━━┛&bottom\r\n"
            " *#            *^       &bottom\r\n"
            "        -- 完 --        &end\r\n") +
         "\x1A";
}

// The blank second title row prints as an empty line. In the page bottom the date starts at byte 1
// and takes 6 + 4 + 4 = 14 bytes, so it ends just where the page label starts, at byte 15.
std::string grid_report(std::string_view title_line) {
  // The second name takes two lines of its 8-byte column, with the space
  // line between them; the date is written over "*#" after the page label
  // over "*^".
  return gb(std::string(title_line) +
            "\r\n"
            "\r\n"
            "┏━━┯━━━━┯━━┓\r\n"
            "┃序号│  NAME  │AGE ┃\r\n"
            "┠──┼────┼──┨\r\n"
            "┃  1 │WANG    │ 30 ┃\r\n"
            "┠──┼────┼──┨\r\n"
            "┃  2 │诸葛孔明│ 25 ┃\r\n"
            "┃    │        │    ┃\r\n"
            "┃    │先生    │    ┃\r\n"
            "┗━━┷━━━━┷━━┛\r\n"
            " 1995年 7月 5日第 1 页\r\n"
            "        -- 完 --\r\n") +
         "\x1A";
}

// The centred title has (84 - 10) / 2 = 37 blanks before it, and the last row adds up to 3 + 2 +
// 69 + 2 + 8 = 84 bytes.
std::string card() {
  // NOTE, 70 bytes, takes two content lines; its placeholder keeps the
  // field's number 3 although AGE is left out.
  const std::vector<std::string> rows = {
      blanks((84 - 10) / 2) + "Staff card",
      " 记录号 = *0",
      card_rule("┏", "━", "┯", "┓"),
      card_content("NAME", "*1"),
      card_rule("┠", "─", "┼", "┨"),
      card_content("NOTE", "*3"),
      "┃" + blanks(10) + "│" + blanks(68) + "┃",
      card_content("NOTE", "*3"),
      card_rule("┗", "━", "┷", "┛"),
      blanks(3) + "*#" + blanks(69) + "*^" + blanks(8),
  };
  std::string file;
  for (const std::string& row : rows) file += gb(row) + "\r\n";
  return file + "\x1A";
}

// Both names are expected in UTF-8, since the whole echo is converted at once.
std::string parameter_echo(std::string_view param_name, std::string_view sample,
                           int report_type) {
  // Only the two-dimensional report has page length and compression lines; the other type shows
  // the record step instead. Any value but 2 gives the second form.
  const std::string layout =
      report_type == 2 ? "[输出报表的类型 REPORT TYPE  /TP] = 两维报表\n"
                         "[打印的起始记录 START record  /B] = 1\n"
                         "[打印的终止记录 END record    /E] = [end]\n"
                         "[每页打印行数   PAGE lenth   /PL] = 58\n"
                         "[压缩打印否? 0=压缩 1=不压缩 /TT] = 0\n"
                       : "[输出报表的类型 REPORT TYPE  /TP] = 多维报表\n"
                         "[打印的起始记录 START record  /B] = 1\n"
                         "[打印的终止记录 END record    /E] = [end]\n"
                         "[记录跳转步长   STEP of jump /ST] = 1\n";
  return gb("--参数表文件 " + std::string(param_name) +
            " 内容如下:--\n"
            "[数据库文件名   dBASE file name ] = STAFF.DBF\n"
            "[样本表格文件名 SAMPLE file   /S] = " +
            std::string(sample) +
            "\n"
            "[输出文件文件名 OUTPUT file   /O] = STAFF.O\n" +
            layout +
            "[左边空白列数   LEFT margin  /LM] = 1\n"
            "[页间空白行数   MARGIN lines /PM] = 页间暂停\n"
            "[起始页码       start CODE   /YM] = 1\n"
            "[打表日期       print DATE/Y/M/D] = 1995年 7月 5日\n");
}

// The sample name stands in the text twice, while the table and report names are fixed to those of
// the new user's run.
std::string banner(std::string_view sample) {
  const std::string s(sample);
  return gb(std::string(68, '-') +
            "\n"
            "ＺＯＬＫ的辅助程序 TOVA.EXE( Ver 4.0 )正在运行中, 执行着根\n"
            "据样本表格 " +
            s +
            " 和数据库 STAFF.DBF 输出报表 STAFF.O 的任务。\n"
            "若对输出的报表不满意, 可在 ZOLK 中修改样本表格 " +
            s +
            ", 然后执行TOVA。\n"
            "--------------本程序的使用方法请看《ＺＯＬＫ使用说明》------------"
            "--\n"
            "     下 次 再 会          Thank you for using TOVA.\n");
}

}  // namespace tova::testing::new_user
