/*
 * Sizes a record's sub-results and reduces a list of values to mean and deviation.
 */
#include "evaluate/vekAccuracyInfo.h"

#include <cmath>

void AccuracyInfo::setSubResultCount(int count) {
  // A smaller count keeps the surplus entries; only subResultCount drops.
  if (count > static_cast<int>(subResults.size())) subResults.resize(static_cast<std::size_t>(count), -1.0);
  subResultCount = count;
}

void meanAndDeviation(const std::vector<double>& values, double& mean, double& deviation) {
  mean = 0.0;
  deviation = 0.0;
  if (values.empty()) return;
  double sum = 0.0;
  for (double v : values) sum += v;
  mean = sum / static_cast<double>(values.size());
  double squares = 0.0;
  // Values 1 and 3 give mean 2, squares 2 and deviation 1.
  for (double v : values) squares += (v - mean) * (v - mean);
  deviation = std::sqrt(squares / static_cast<double>(values.size()));
}
