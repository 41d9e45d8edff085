#include "support/fake_lp.h"

#include "support/files.h"

namespace tova::testing {

std::map<std::string, std::string> fake_lp_environment(const std::string& dir) {
  return {{"PATH", std::string(TOVA_SOURCE_DIR) + "/tests/printer/fake-lp"},
          {"FAKE_LP_DIR", dir}};
}

std::vector<std::string> fake_lp_jobs(const std::string& dir) {
  std::vector<std::string> jobs;
  // Numbers start at 1 and the first gap ends the list.
  for (int n = 1;; ++n) {
    const std::string job = dir + "/job." + std::to_string(n);
    if (!file_exists(job)) return jobs;
    jobs.push_back(read_file(job));
  }
}

}  // namespace tova::testing
