// The program's words on standard error about one run: why it ended, when
// it ends with a code other than 0, and warnings about its data (a table cut
// inside its records, a missing or damaged memo file, a text file in UTF-8,
// an empty record range).  The console texts stay as they are; these lines
// are the Linux side's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Tells of the file open for reading in run.text_file (the parameter file,
// the sample table: `what`) when it was UTF-8 text, and how many of its
// characters GB2312 lacks.
void say_how_text_was_taken(Run& run, std::string_view what);

// Names the tabs in the lines of the sample table just loaded, by line and
// column: TOVA counts a tab as one byte, a printer moves to a tab stop.
void warn_about_tabs(Run& run);

// Tells a user whose terminal shows the GB2312 texts as stray bytes that a
// UTF-8 locale shows them as Chinese, with the command line `args` in one.
void hint_at_utf8_locale(Run& run, const std::vector<std::string>& args);

// Warns when the character values of the records read were all UTF-8,
// some beyond ASCII, in a table that no .cpg file declares: it was read as
// GB2312.  Names the command that writes the .cpg file.  Memory that runs
// out loses the line.
void warn_if_table_looks_utf8(Run& run);

// Warns when the table holds fewer records than its header says, when the
// record range of the settings is empty, and when it prints empty rows
// beyond the table's end.  The range is settled (settle_record_range);
// `asked_last` is /E= as the parameter file gave it, `held` the records the
// table's file holds (records_held).
void warn_about_records(Run& run, uint32_t asked_last, uint64_t held);

// Warns that the run's range of pages (there is one) held none of the report's
// pages, which ran from `first_page` to the run's page number: nothing was
// printed.
void warn_about_page_range(Run& run, uint32_t first_page);

// Warns when the table's memo fields have no memo file to read (they show
// their block numbers).
void warn_about_memo_file(Run& run);

// Warns, once at the run's end, of the memo values that the memo file could
// not give: how many, and the first of them.
void warn_about_memo_damage(Run& run);

}  // namespace tova
