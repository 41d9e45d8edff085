/*
 * Prints the opening banner of a run, putting the sample, database and output names from the
 * settings between fixed GB2312 phrases. The phrases are fragments of running sentences, so the
 * order of the calls is the order of the text. Only the closing words need work first: they are
 * copied, decoded and then printed.
 */
#include "app/banner.h"

#include <string>

#include "platform/console_io.h"
#include "run/run_settings.h"

namespace tova {
namespace {

// "ＺＯＬＫ的辅助程序 TOVA.EXE( Ver 4.0 )正在运行中, 执行着根"
constexpr char kRunning[] =
    "\xA3\xDA\xA3\xCF\xA3\xCC\xA3\xCB\xB5\xC4\xB8\xA8\xD6\xFA\xB3\xCC\xD0\xF2 "
    "TOVA.EXE( Ver 4.0 )\xD5\xFD\xD4\xDA\xD4\xCB\xD0\xD0\xD6\xD0, "
    "\xD6\xB4\xD0\xD0\xD7\xC5\xB8\xF9";
// "据样本表格 "
constexpr char kBySample[] = "\xBE\xDD\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1 ";
// " 和数据库 "
constexpr char kAndDatabase[] = " \xBA\xCD\xCA\xFD\xBE\xDD\xBF\xE2 ";
// " 输出报表 "
constexpr char kPrintsReport[] = " \xCA\xE4\xB3\xF6\xB1\xA8\xB1\xED ";
// " 的任务。"
constexpr char kTask[] = " \xB5\xC4\xC8\xCE\xCE\xF1\xA1\xA3";
// "若对输出的报表不满意, 可在 ZOLK 中修改样本表格 "
constexpr char kIfUnhappy[] =
    "\xC8\xF4\xB6\xD4\xCA\xE4\xB3\xF6\xB5\xC4\xB1\xA8\xB1\xED\xB2\xBB\xC2\xFA"
    "\xD2\xE2, \xBF\xC9\xD4\xDA ZOLK \xD6\xD0\xD0\xDE\xB8\xC4\xD1\xF9\xB1\xBE"
    "\xB1\xED\xB8\xF1 ";
// ", 然后执行TOVA。"
constexpr char kThenRun[] = ", \xC8\xBB\xBA\xF3\xD6\xB4\xD0\xD0TOVA\xA1\xA3";
// "--------------本程序的使用方法请看《ＺＯＬＫ使用说明》--------------"
constexpr char kManual[] =
    "--------------\xB1\xBE\xB3\xCC\xD0\xF2\xB5\xC4\xCA\xB9\xD3\xC3\xB7\xBD\xB7"
    "\xA8\xC7\xEB\xBF\xB4\xA1\xB6\xA3\xDA\xA3\xCF\xA3\xCC\xA3\xCB\xCA\xB9\xD3"
    "\xC3\xCB\xB5\xC3\xF7\xA1\xB7--------------";
// "     下 次 再 会          "
constexpr char kSeeYou[] = "     \xCF\xC2 \xB4\xCE \xD4\xD9 \xBB\xE1          ";
// The closing words, kept with every byte raised by one.
constexpr char kStoredFarewell[] = "Uibol!zpv!gps!vtjoh!UPWB/";

// Lowers every byte of the stored text by one, in place.
void decode_stored(std::string& text) {
  // Going through unsigned char keeps the step the same for bytes above 7F: 80 becomes 7F. A
  // second pass would shift the text again, so it must run once per copy.
  for (char& c : text) c = static_cast<char>(static_cast<unsigned char>(c) - 1);
}

}  // namespace

void show_banner(Console& console, const RunSettings& s) {
  // As wide as the kManual line, which has 14 dashes, 40 bytes of text and 14 dashes.
  print_line(console, std::string(68, '-'));
  print_line(console, kRunning);
  // Completes the word 根据, whose first character ends kRunning, so these two calls must stay
  // together.
  print_text(console, kBySample);
  print_text(console, s.sample_name);
  print_text(console, kAndDatabase);
  print_text(console, s.database_name);
  print_text(console, kPrintsReport);
  print_text(console, s.output_name);
  print_line(console, kTask);
  print_text(console, kIfUnhappy);
  print_text(console, s.sample_name);
  print_line(console, kThenRun);
  print_line(console, kManual);
  print_text(console, kSeeYou);
  // A fresh copy for each call, because decoding works in place and the stored constant must stay
  // encoded.
  std::string farewell = kStoredFarewell;
  decode_stored(farewell);
  print_line(console, farewell);
}

}  // namespace tova
