// The banner shown before the report starts.
#pragma once

namespace tova {

class Console;
struct RunSettings;

void show_banner(Console& console, const RunSettings& settings);

}  // namespace tova
