#pragma once

// Arithmetic on a range whose ends may lie near the largest doubles, where high - low
// overflows to infinity although both ends are finite.

// (x - low) / (high - low), computed in halves. Halving is exact, so the result is the
// plain one wherever the plain formula does not overflow.
inline double vekFractionInHalves(double x, double low, double high) {
  return (x / 2 - low / 2) / (high / 2 - low / 2);
}

// The point that share (0..1) of the way from low to high, weighing the ends, which cannot
// overflow.
inline double vekWeighedEnds(double low, double high, double share) { return low * (1 - share) + high * share; }
