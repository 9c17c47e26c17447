/*
 * Splits an index interval over threads and joins them before returning, since the workers use the
 * caller's locals by reference. One function gives each thread a fixed range, the other lets
 * threads draw pieces from a shared counter. Exceptions go into one slot per range or piece, so
 * storing them needs no lock.
 */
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
  // The standard lets hardware_concurrency return 0 when the count is unknown, hence the floor of
  // 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void forRanges(std::size_t n, std::size_t minPerRange, const std::function<void(std::size_t, std::size_t)>& body) {
  // Rounding down keeps ranges long enough: 10 elements with a minimum of 4 make 2 ranges of 5.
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
    // Each range ends where the next begins: 10 elements in 3 ranges give 0-3, 3-6 and 6-10.
    const std::size_t first = n * r / ranges, last = n * (r + 1) / ranges;
    workers.emplace_back([&, r, first, last] {
      try {
        body(first, last);
      } catch (...) {
        // An exception escaping a thread's function would terminate the program.
        failures[r] = std::current_exception();
      }
    });
  }
  for (auto& worker : workers) worker.join();
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

void forPieces(std::size_t n, std::size_t pieceSize, const std::function<void(std::size_t, std::size_t)>& body) {
  pieceSize = std::max<std::size_t>(pieceSize, 1);
  // Rounds up: 10 elements in pieces of 4 make 3, the last being 8-10.
  const std::size_t pieces = (n + pieceSize - 1) / pieceSize;
  const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(threadCount()), pieces);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::exception_ptr> failures(pieces);
  const auto work = [&] {
    // The flag is tested before a claim, so a piece already claimed still runs after another has
    // failed.
    for (std::size_t piece; !failed && (piece = next++) < pieces;) {
      try {
        body(piece * pieceSize, std::min(n, (piece + 1) * pieceSize));
      } catch (...) {
        failures[piece] = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> workers;
  if (threads > 1) workers.reserve(threads - 1);
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();
  for (const auto& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vekParallel
