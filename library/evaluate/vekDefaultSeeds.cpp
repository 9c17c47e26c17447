/*
 * Keeps one seed list for the process together with a count of the marks held on it. Each
 * vekSeedsUse adds at most one to the count and takes it back on release; regeneration goes ahead
 * only at zero.
 */
#include "evaluate/vekDefaultSeeds.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "dataset/vekStoredText.h"
#include "runtime/CrtRandom.h"
#include "runtime/TickClock.h"

namespace {

struct DefaultSeeds {
  std::mutex lock;
  int useCount = 0;
  std::vector<int> seeds;
};

DefaultSeeds& defaultSeeds() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static DefaultSeeds instance;
  return instance;
}

std::vector<int> freshSeeds(int n) {
  std::vector<int> seeds;
  try {
    seeds.resize(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Not enough memory for " + std::to_string(n) + " seeds");
  }
  // Restarts the calling thread's generator, so the sequence it was producing is lost.
  crt::srand(static_cast<unsigned>(crt::time()));
  for (int& seed : seeds) seed = crt::rand() + 2;
  return seeds;
}

}  // namespace

int getDefaultSeedCount() { return static_cast<int>(defaultSeeds().seeds.size()); }

int getDefaultSeed(int i) { return defaultSeeds().seeds.at(static_cast<std::size_t>(i)); }

bool regenerateSeeds(int n) {
  DefaultSeeds& list = defaultSeeds();
  std::lock_guard guard(list.lock);
  if (list.useCount != 0) return false;
  if (n < 1) list.seeds.clear();
  else list.seeds = freshSeeds(n);
  return true;
}

bool seedsInUse() {
  DefaultSeeds& list = defaultSeeds();
  std::lock_guard guard(list.lock);
  return list.useCount != 0;
}

std::ostream& writeSeeds(std::ostream& out) {
  writeIntVector(out, defaultSeeds().seeds);
  return out;
}

std::istream& readSeeds(std::istream& in) {
  DefaultSeeds& list = defaultSeeds();
  std::lock_guard guard(list.lock);
  readIntVector(in, list.seeds);
  return in;
}

void vekSeedsUse::acquire() {
  DefaultSeeds& list = defaultSeeds();
  std::lock_guard guard(list.lock);
  // Counting the same mark twice would leave the count above zero after its single release.
  if (inUse_) return;
  inUse_ = true;
  ++list.useCount;
}

void vekSeedsUse::release() {
  DefaultSeeds& list = defaultSeeds();
  std::lock_guard guard(list.lock);
  // The destructor releases again after an explicit release; without this test the count would go
  // negative.
  if (!inUse_) return;
  inUse_ = false;
  --list.useCount;
}
