#pragma once
#include <iosfwd>

// The process-wide default seed list: seed i starts pass i of every evaluation that uses
// predefined splits, so runs and algorithms can be compared on the same splits. Evaluators
// mark it as in use; it cannot be regenerated while any of them does.

int getDefaultSeedCount();
// Seed i, 0 <= i < getDefaultSeedCount(); std::out_of_range otherwise.
int getDefaultSeed(int i);
// False (list unchanged) while the list is in use. n < 1 empties it; otherwise n fresh
// seeds in 2..32769 from the calling thread's generator, seeded from the clock. Throws
// std::runtime_error, the list unchanged, when n seeds do not fit in memory.
bool regenerateSeeds(int n);
bool seedsInUse();

std::ostream& writeSeeds(std::ostream& out);
// Replaces the list by the text form read; std::runtime_error on malformed text.
std::istream& readSeeds(std::istream& in);

// One evaluator's mark on the list: it counts once however often it is acquired.
class vekSeedsUse {
 public:
  vekSeedsUse() = default;
  vekSeedsUse(const vekSeedsUse&) = delete;
  vekSeedsUse& operator=(const vekSeedsUse&) = delete;
  ~vekSeedsUse() { release(); }

  void acquire();
  void release();
  bool inUse() const { return inUse_; }

 private:
  bool inUse_ = false;
};
