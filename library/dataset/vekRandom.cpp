/*
 * Scales draws of crt::rand to a requested range; the factor passes through float first, so an n
 * above 16777216 may be rounded before the product is truncated.
 */
#include "dataset/vekRandom.h"

#include "runtime/CrtRandom.h"
#include "runtime/TickClock.h"

double randomReal(double x) {
  return crt::rand() / 32768.0 * static_cast<double>(static_cast<float>(x));
}

int randomBelow(int n) {
  return static_cast<int>(crt::rand() / 32768.0 * static_cast<double>(static_cast<float>(n)));
}

UniformRandom::UniformRandom(double low, double high, bool reseed)
    : low_(low), width_(static_cast<float>(high - low)) {
  if (reseed) crt::srand(static_cast<unsigned>(crt::time()));
}

double UniformRandom::next() const { return low_ + randomReal(width_); }
