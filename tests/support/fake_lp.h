// The stand-in print spooler of the tests (tests/printer/fake-lp/lp): found
// first on PATH, it keeps every job it receives in a directory.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tova::testing {

// PATH with the stand-in `lp` alone (what the machine has installed plays no
// part in a test), and the directory it reports into.
std::map<std::string, std::string> fake_lp_environment(const std::string& dir);

// The jobs the stand-in received in `dir`, in order.
std::vector<std::string> fake_lp_jobs(const std::string& dir);

}  // namespace tova::testing
