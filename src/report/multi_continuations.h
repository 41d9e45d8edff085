// The values of a record group that did not fit their slot: for each
// placeholder (a field of one record of the group) the position where the
// next slot with the same placeholder goes on.  Lives for one group.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tova {

class MultiContinuations {
 public:
  // One key per placeholder: the record offset and the field number.
  static int32_t key(int32_t offset, uint16_t field) {
    return offset * 256 + field;
  }

  // The 1-based position in the value where the placeholder's next slot
  // starts: where the last one stopped, else 1.
  uint16_t resume_at(int32_t key) const;
  // The value stopped before `next`.
  void stop_at(int32_t key, uint16_t next);
  // The value was printed to its end; a later slot starts it again.
  void finish(int32_t key) {
    if (!next_.empty()) forget(key);  // the common case: nothing goes on
  }
  // Keeps the room of the list, so that the next group allocates nothing.
  void clear() { next_.clear(); }

 private:
  using Entry = std::pair<int32_t, uint16_t>;  // key, position
  std::vector<Entry>::iterator find(int32_t key);
  void forget(int32_t key);

  // A plain list: a group has only as many entries as values that go on
  // (a record card one or two), and it is searched, not hashed.
  std::vector<Entry> next_;
};

}  // namespace tova
