#include "report/multi_continuations.h"

namespace tova {

uint16_t MultiContinuations::resume_at(int32_t key) const {
  const auto found = next_.find(key);
  return found == next_.end() ? 1 : found->second;
}

}  // namespace tova
