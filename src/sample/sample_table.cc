#include "sample/sample_table.h"

#include "app/run.h"

namespace tova {

void load_sample_table(Run&) {}

void print_section(Run&, const char*) {}

bool take_tagged_line(const char*, std::string&, char*) {
  return false;
}

}  // namespace tova
