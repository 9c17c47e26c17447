/*
 * Computes the variants' weights, growth and radii as functions without shared state; the weight
 * functions guard against empty prototypes and zero spreads.
 */
#include "learn/snmc/SNMCVariantFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace SNMCFormulas {

double typicalityWeight(int formula, int right, int wrong, int labelCount) {
  if (formula == 1) return static_cast<double>(right + wrong + labelCount) / (right + 1);
  if (right + wrong == 0) return 1.0;
  return static_cast<double>(right + wrong) / (right == 0 ? 1 : right);
}

double dispersionWeight(double spread, int size, double power) {
  double c = smallestSpread;
  if (size != 0) {
    c = std::pow(spread / size, 1.0 / power);
    // The negated comparison also catches NaN, which a plain c < smallestSpread would let through.
    if (!(c >= smallestSpread)) c = smallestSpread;
  }
  return 1.0 / c;
}

double minimalDelta(int size, double spread, double distance) {
  if (size == 0) return std::numeric_limits<double>::infinity();
  // Widened to 64 bits because n * (n + 1) overflows a 32-bit int from size 46341 on. Size 2,
  // spread 1 and distance 2 give (8 - 1) / 6.
  const std::int64_t n = size;
  return (static_cast<double>(n) * distance * distance - spread) / static_cast<double>(n * (n + 1));
}

double featureRadius(int modification, double extension, const std::vector<double>& memberDistances) {
  if (modification == 1) {
    double largest = 0.0;
    for (double d : memberDistances) largest = std::max(largest, d);
    return std::max(largest + extension, smallestSpread);
  }
  double sum = 0.0;
  for (double d : memberDistances) sum += d * d;
  double r = memberDistances.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(memberDistances.size()));
  if (r < smallestSpread) r = smallestSpread;
  return extension * r;
}

double outsideBox(double distance, double weight) {
  // Weight 0.5 gives a half width of 2, so distance 5 yields 3 and distance 1.5 yields 0.
  const double halfWidth = 1.0 / weight;
  return distance > halfWidth ? distance - halfWidth : 0.0;
}

}  // namespace SNMCFormulas
