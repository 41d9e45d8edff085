// One run of the program: its shared records, the driver's stream and work
// buffers, and the outside world it talks to.  main creates the one instance;
// every operation takes it by reference.
#pragma once

#include <array>
#include <string>

#include "app/run_settings.h"
#include "dbf/field_catalog.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/text_file.h"
#include "printer/code_table.h"
#include "printer/page_state.h"
#include "sample/template_lines.h"

namespace tova {

struct Run {
  static constexpr size_t kWorkLineSize = 1502;
  static constexpr size_t kWorkTextSize = 30;
  // Longest line piece read from a parameter or sample file.
  static constexpr size_t kLineReadLimit = 1499;

  Run(Console& console_in, Input& input_in, Clock& clock_in)
      : console(console_in), input(input_in), clock(clock_in) {}

  Console& console;
  Input& input;
  Clock& clock;
  // The system copy of ZOLK40.DAT, looked for after the current directory.
  std::string system_codes_path;

  RunSettings settings;
  FieldCatalog catalog;
  TemplateLines templ;
  PageState page;
  PrinterCodeTable codes;

  TextFile text_file;
  std::array<char, kWorkLineSize> work_line{};
  std::array<char, kWorkTextSize> work_text{};
};

}  // namespace tova
