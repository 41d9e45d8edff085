/*
 * Keeps a first-in, first-out memory of damaged values, so that a repeat counts once while
 * remembered.
 */
#include "dbf/memo_damage.h"

namespace tova {

void MemoDamage::count(uint32_t record, size_t field) {
  const uint64_t key = uint64_t{record} << 32 | field;
  if (!remembered_.insert(key).second) return;
  remembered_order_.push_back(key);
  if (remembered_order_.size() > kRemembered) {
    remembered_.erase(remembered_order_.front());
    remembered_order_.pop_front();
  }
  // While values_ is 0, the zeros in first_record_ and first_field_ name no value.
  if (values_ == 0 || record < first_record_ ||
      (record == first_record_ && field < first_field_)) {
    first_record_ = record;
    first_field_ = field;
  }
  ++values_;
}

}  // namespace tova
