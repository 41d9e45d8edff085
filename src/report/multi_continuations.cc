#include "report/multi_continuations.h"

namespace tova {

uint16_t MultiContinuations::resume_at(int32_t key) const {
  if (next_.empty()) return 1;  // the common case: nothing goes on
  const auto found = next_.find(key);
  return found == next_.end() ? 1 : found->second;
}

}  // namespace tova
