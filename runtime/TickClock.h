#pragma once
#include <cstdint>
#include <ctime>

// The original platform's millisecond tick count and clock(): one wall clock in
// milliseconds. (glibc's clock() is CPU time summed over threads and is not used.)
namespace crt {

inline constexpr long CLOCKS_PER_SECOND = 1000;

std::uint32_t tickCount();
long clock();
std::time_t time();

}  // namespace crt
