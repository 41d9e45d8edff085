// Allocations that fail on purpose: the test arms a number n, and the n-th
// allocation from then on throws std::bad_alloc, so that a test can fail
// every allocation of a piece of work in turn.  The replaced operators new
// and delete are defined here, so this header goes into exactly one source
// file of a test program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace tova::testing::failing_allocation {

// Allocations counted from arming on (-1: disarmed); the one numbered
// fail_at fails.
inline long counted = -1;
inline long fail_at = 0;

// From now on the n-th allocation fails.
inline void arm(long n) {
  fail_at = n;
  counted = 0;
}

// Back to allocations that never fail on purpose; true when the armed one
// was reached, false when the work needed fewer allocations.
inline bool disarm() {
  const bool reached = counted >= fail_at;
  counted = -1;
  return reached;
}

inline void* allocate(std::size_t size) {
  if (counted >= 0 && ++counted == fail_at) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace tova::testing::failing_allocation

void* operator new(std::size_t size) {
  return tova::testing::failing_allocation::allocate(size);
}
void* operator new[](std::size_t size) {
  return tova::testing::failing_allocation::allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
