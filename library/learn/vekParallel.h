#pragma once
#include <cstddef>
#include <functional>

// Work that reads shared, unchanging data and writes only its own results (classifying a
// testing set, searching neighbours) is cut into contiguous ranges run on worker threads.
namespace vekParallel {

// Threads to use; 0 (the default) means one per hardware thread, 1 runs in the caller.
void setThreadCount(int count);
int threadCount();

// Calls body(first, last) over [0, n) cut into at most threadCount() ranges of at least
// minPerRange elements each. Once every range has ended, the exception of the earliest
// range that threw is rethrown in the caller.
void forRanges(std::size_t n, std::size_t minPerRange, const std::function<void(std::size_t, std::size_t)>& body);

// Calls body(first, last) over [0, n) cut into pieces of pieceSize elements (the last may
// be shorter), which the caller and up to threadCount() - 1 worker threads claim one by one
// in index order: work whose pieces differ in cost is shared out evenly. Once a piece has
// thrown, no further piece is started; the exception of the earliest piece that threw is
// rethrown in the caller.
void forPieces(std::size_t n, std::size_t pieceSize, const std::function<void(std::size_t, std::size_t)>& body);

}  // namespace vekParallel
