#include "learn/vekParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace vekParallel {

namespace {
std::atomic<int> configuredThreads{0};
}

void setThreadCount(int count) { configuredThreads = std::max(count, 0); }

int threadCount() {
  const int configured = configuredThreads;
  if (configured > 0) return configured;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void forRanges(std::size_t n, std::size_t minPerRange, const std::function<void(std::size_t, std::size_t)>& body) {
  const std::size_t byWork = std::max<std::size_t>(1, n / std::max<std::size_t>(1, minPerRange));
  const std::size_t ranges = std::min<std::size_t>(static_cast<std::size_t>(threadCount()), byWork);
  if (ranges <= 1) {
    if (n > 0) body(0, n);
    return;
  }
  std::vector<std::exception_ptr> failures(ranges);
  std::vector<std::thread> workers;
  workers.reserve(ranges);
  for (std::size_t r = 0; r < ranges; ++r) {
    const std::size_t first = n * r / ranges, last = n * (r + 1) / ranges;
    workers.emplace_back([&, r, first, last] {
      try {
        body(first, last);
      } catch (...) {
        failures[r] = std::current_exception();
      }
    });
  }
  for (auto& worker : workers) worker.join();
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vekParallel
