// The memo values of a run that their memo file could not give (a block
// past the file's end, a length that runs past it): how many, and the first
// of them, for the one warning at the run's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>

namespace tova {

class MemoDamage {
 public:
  // A damaged value: field `field` (its catalogue index) of record
  // `record`.  A value loaded again, as a multi-dimensional report loads
  // the records of overlapping groups, counts once.
  void count(uint32_t record, size_t field);

  uint64_t values() const { return values_; }
  // The lowest record number with a damaged value, and that value's field.
  uint32_t first_record() const { return first_record_; }
  size_t first_field() const { return first_field_; }

 private:
  // The values counted last are remembered, so that loading them again does
  // not count them again; a report loads a record again only while its
  // group is near, and a bounded memory keeps a badly damaged file of
  // millions of records from taking memory for each.
  static constexpr size_t kRemembered = 4096;

  uint64_t values_ = 0;
  uint32_t first_record_ = 0;
  size_t first_field_ = 0;
  std::set<uint64_t> remembered_;
  std::deque<uint64_t> remembered_order_;
};

}  // namespace tova
