// The printer control codes called up by "^A" to "^Z", taken from the word
// processor's configuration file ZOLK40.DAT.
#pragma once

#include <array>
#include <cstdint>

namespace tova {

struct Run;

struct PrinterCodeTable {
  static constexpr int kSize = 200;
  std::array<uint8_t, kSize> bytes{};
};

// Fills run.codes from ZOLK40.DAT in the current directory, else from the
// system copy; ends the run with code 7 when neither exists.
void load_printer_codes(Run& run);

}  // namespace tova
