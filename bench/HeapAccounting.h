#pragma once
// Heap accounting for a benchmark program: every allocation of the process passes through
// the replaced global operators below, which keep the bytes in use and their peak.
// Include it in exactly one file of a program.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace heap {
inline std::atomic<long long> live{0};
inline std::atomic<long long> peak{0};

inline void* allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const long long now = live += static_cast<long long>(malloc_usable_size(p));
  long long high = peak.load(std::memory_order_relaxed);
  while (now > high && !peak.compare_exchange_weak(high, now)) {
  }
  return p;
}
inline void release(void* p) {
  if (!p) return;
  live -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
inline void resetPeak() { peak = live.load(); }
}  // namespace heap

void* operator new(std::size_t size) { return heap::allocate(size); }
void* operator new[](std::size_t size) { return heap::allocate(size); }
void operator delete(void* p) noexcept { heap::release(p); }
void operator delete[](void* p) noexcept { heap::release(p); }
void operator delete(void* p, std::size_t) noexcept { heap::release(p); }
void operator delete[](void* p, std::size_t) noexcept { heap::release(p); }
