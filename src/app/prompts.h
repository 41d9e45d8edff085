// The parameter prompts, shared by the echo of the parameter file and the
// parameter dialog that writes one.
#pragma once

namespace tova::prompt {

// "[数据库文件名   dBASE file name ] = "
inline constexpr char kDatabase[] =
    "[\xCA\xFD\xBE\xDD\xBF\xE2\xCE\xC4\xBC\xFE\xC3\xFB   dBASE file name ] = ";
// "[样本表格文件名 SAMPLE file   /S] = "
inline constexpr char kSample[] =
    "[\xD1\xF9\xB1\xBE\xB1\xED\xB8\xF1\xCE\xC4\xBC\xFE\xC3\xFB SAMPLE file   "
    "/S] = ";
// "[输出文件文件名 OUTPUT file   /O] = "
inline constexpr char kOutput[] =
    "[\xCA\xE4\xB3\xF6\xCE\xC4\xBC\xFE\xCE\xC4\xBC\xFE\xC3\xFB OUTPUT file   "
    "/O] = ";
// "[输出报表的类型 REPORT TYPE  /TP] = "
inline constexpr char kReportType[] =
    "[\xCA\xE4\xB3\xF6\xB1\xA8\xB1\xED\xB5\xC4\xC0\xE0\xD0\xCD REPORT TYPE  "
    "/TP] = ";
// "[打印的起始记录 START record  /B] = "
inline constexpr char kFirstRecord[] =
    "[\xB4\xF2\xD3\xA1\xB5\xC4\xC6\xF0\xCA\xBC\xBC\xC7\xC2\xBC START record  "
    "/B] = ";
// "[打印的终止记录 END record    /E] = "
inline constexpr char kLastRecord[] =
    "[\xB4\xF2\xD3\xA1\xB5\xC4\xD6\xD5\xD6\xB9\xBC\xC7\xC2\xBC END record    "
    "/E] = ";
// "[每页打印行数   PAGE lenth   /PL] = "
inline constexpr char kPageLength[] =
    "[\xC3\xBF\xD2\xB3\xB4\xF2\xD3\xA1\xD0\xD0\xCA\xFD   PAGE lenth   /PL] = ";
// "[压缩打印否? 0=压缩 1=不压缩 /TT] = "
inline constexpr char kUncompressed[] =
    "[\xD1\xB9\xCB\xF5\xB4\xF2\xD3\xA1\xB7\xF1? 0=\xD1\xB9\xCB\xF5 "
    "1=\xB2\xBB\xD1\xB9\xCB\xF5 /TT] = ";
// "[记录跳转步长   STEP of jump /ST] = "
inline constexpr char kStep[] =
    "[\xBC\xC7\xC2\xBC\xCC\xF8\xD7\xAA\xB2\xBD\xB3\xA4   STEP of jump /ST] = ";
// "[左边空白列数   LEFT margin  /LM] = "
inline constexpr char kLeftMargin[] =
    "[\xD7\xF3\xB1\xDF\xBF\xD5\xB0\xD7\xC1\xD0\xCA\xFD   LEFT margin  /LM] = ";
// "[页间空白行数   MARGIN lines /PM] = "
inline constexpr char kPageGap[] =
    "[\xD2\xB3\xBC\xE4\xBF\xD5\xB0\xD7\xD0\xD0\xCA\xFD   MARGIN lines /PM] = ";
// "[起始页码       start CODE   /YM] = "
inline constexpr char kPageNumber[] =
    "[\xC6\xF0\xCA\xBC\xD2\xB3\xC2\xEB       start CODE   /YM] = ";
// "[打表日期       print DATE/Y/M/D] = "
inline constexpr char kPrintDate[] =
    "[\xB4\xF2\xB1\xED\xC8\xD5\xC6\xDA       print DATE/Y/M/D] = ";

}  // namespace tova::prompt
