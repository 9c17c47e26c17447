/*
 * Counts steady-clock milliseconds from the first tickCount or clock call, which share one start.
 */
#include "runtime/TickClock.h"

#include <chrono>

namespace crt {
namespace {
std::int64_t millisecondsSinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

// The cast wraps after 2^32 ms, about 49.7 days.
std::uint32_t tickCount() { return static_cast<std::uint32_t>(millisecondsSinceStart()); }

long clock() { return static_cast<long>(millisecondsSinceStart()); }

std::time_t time() { return std::time(nullptr); }

}  // namespace crt
