// The banner shown before the report starts.
#pragma once

namespace tova {

struct Run;

void show_banner(Run& run);

}  // namespace tova
