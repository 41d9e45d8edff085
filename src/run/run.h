// One run of the program: its shared records, owned here, and the objects of
// the outside world it works with.  main creates the one instance and the
// outside world (console, keyboard, clock, the text stream, the table file
// and standard error's diagnostics, which hold the process's descriptors and
// terminal); tests create stand-ins.  Operations take the records they use; the
// few that use nearly all of them (the driver's phases, the dialog, the
// parameter-file reader and the generators) take the run.
#pragma once

#include <string>

#include "run/field_catalog.h"
#include "run/page_state.h"
#include "run/printer_code_table.h"
#include "run/run_settings.h"
#include "run/template_lines.h"
#include "run/work_line.h"

namespace tova {

// Defined in platform/ and dbf/, which build on this folder.
class Clock;
class Console;
class Diagnostics;
class Input;
class TableFile;
class TextFile;

struct Run {
  Run(Console& console_in, Input& input_in, Clock& clock_in,
      TextFile& text_file_in, TableFile& table_file_in,
      Diagnostics& diagnostics_in)
      : console(console_in),
        input(input_in),
        clock(clock_in),
        text_file(text_file_in),
        table_file(table_file_in),
        diagnostics(diagnostics_in) {}

  Console& console;
  Input& input;
  Clock& clock;
  // The one text stream: the parameter file, then the sample file, then the
  // report output.
  TextFile& text_file;
  // The table, open read-only from open_database to the end of the run.
  TableFile& table_file;
  // Standard error: why a run ended, and warnings about its data.
  Diagnostics& diagnostics;
  // The system copy of ZOLK40.DAT, looked for after the current directory.
  std::string system_codes_path;
  // Standard output is a terminal whose locale shows the GB2312 texts as
  // stray bytes: the run says once where they show as Chinese.
  bool screen_shows_bytes = false;

  RunSettings settings;
  FieldCatalog catalog;
  TemplateLines templ;
  PageState page;
  PrinterCodeTable codes;

  WorkLine work_line{};
  WorkText work_text{};
};

}  // namespace tova
