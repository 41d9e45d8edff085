#include "sample/generator.h"

#include "app/run.h"

namespace tova {

void generate_sample_table(Run&) {}

}  // namespace tova
