// The program's words on standard error about one run: why it ended, when
// it ends with a code other than 0, and warnings about its data (a table cut
// inside its records, a missing or damaged memo file, a text file in UTF-8,
// an empty record range).  The console texts stay as they are; these lines
// are the Linux side's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tova {

class RunEnd;
struct Run;

// The path of the file that a name (GB2312) means, as the terminal shows
// it: the path of an existing file as the file system spells it, else the
// name in the terminal's character set.
std::string shown_path(Run& run, std::string_view dos_name);

// Says why the run ended: the detail the fatal condition gave, or else what
// its code means for the run's files.  Memory that runs out loses the line.
void say_why_run_ended(Run& run, const RunEnd& end);

// Says why the close of the report output failed ("输出文件写入失败").
void say_failed_close(Run& run);

// Warns when a text file the run reads (the parameter file, the sample
// table) is UTF-8 with characters outside ASCII and not GB2312, and names
// the iconv command that converts it.
void warn_if_utf8_text(Run& run, std::string_view dos_name,
                       std::string_view what);

// Warns when the table holds fewer records than its header says, when the
// record range of the settings is empty, and when it prints empty rows
// beyond the table's end.  The range is settled (settle_record_range);
// `asked_last` is /E= as the parameter file gave it.
void warn_about_records(Run& run, uint32_t asked_last);

// Warns when the table's memo fields have no memo file to read (they show
// their block numbers).
void warn_about_memo_file(Run& run);

// Warns, once at the run's end, of the memo values that the memo file could
// not give: how many, and the first of them.
void warn_about_memo_damage(Run& run);

}  // namespace tova
