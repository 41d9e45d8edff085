/*
 * Finds, sets and removes resume positions by a linear search over the list. Since stop_at
 * overwrites the entry it finds, a key stands there at most once, and forget needs to erase only
 * one.
 */
#include "report/multi_continuations.h"

#include <algorithm>

namespace tova {

std::vector<MultiContinuations::Entry>::iterator MultiContinuations::find(
    int32_t key) {
  return std::find_if(next_.begin(), next_.end(),
                      [key](const Entry& entry) { return entry.first == key; });
}

uint16_t MultiContinuations::resume_at(int32_t key) const {
  for (const Entry& entry : next_) {
    if (entry.first == key) return entry.second;
  }
  return 1;
}

void MultiContinuations::stop_at(int32_t key, uint16_t next) {
  const auto found = find(key);
  if (found != next_.end()) {
    found->second = next;
  } else {
    next_.emplace_back(key, next);
  }
}

void MultiContinuations::forget(int32_t key) {
  const auto found = find(key);
  // Erasing end() is undefined, so a key without an entry is passed over.
  if (found != next_.end()) next_.erase(found);
}

}  // namespace tova
