/*
 * Draws random integers from a range without repeats by remembering each one handed out and
 * redrawing on a collision.
 */
#include "learn/vekIndexSampler.h"

#include <algorithm>

#include "dataset/vekRandom.h"
#include "runtime/CrtRandom.h"
#include "runtime/TickClock.h"

vekIndexSampler::vekIndexSampler(int low, int high, bool reseed)
    : low_(low), width_(static_cast<double>(high) - static_cast<double>(low)) {
  if (reseed) crt::srand(static_cast<unsigned>(crt::time()));
}

int vekIndexSampler::draw() const { return randomBelow(static_cast<int>(width_)) + low_; }

int vekIndexSampler::next() {
  // Caps the count of distinct results at what the generator can yield; without this bound the
  // redraw loop below could spin forever once all are taken. A width of 0 or less skips the loop
  // at once.
  const double reachable = std::clamp(width_, 0.0, static_cast<double>(crt::RAND_MAX_VALUE) + 1);
  if (static_cast<double>(drawn_.size()) >= reachable) return draw();
  int index;
  do index = draw();
  while (!drawn_.insert(index).second);
  return index;
}
