/*
 * A linear congruential generator modulo 2^32; seed 1 first draws 2745024 >> 16 = 41.
 */
#include "runtime/CrtRandom.h"

#include <cstdint>

namespace crt {
namespace {
thread_local std::uint32_t state = 1;
}

void srand(unsigned seed) { state = seed; }

int rand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace crt
