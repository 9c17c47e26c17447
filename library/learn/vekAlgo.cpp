/*
 * Trains and tests a learned data through its own `learn` and `classify`, checking the testing set
 * for a class before counting.
 */
#include "learn/vekAlgo.h"

#include <ostream>

void vekAlgo::train(vekLD& learned, vekDataSet& data) { learned.learn(data); }

double vekAlgo::test(vekLD& learned, vekDataSet& data) {
  vekLD::requireCalibrated(data);
  return shareOf(countCorrect(data, [&learned](const vekSample& s) { return learned.classify(s); }),
                 data.getItemCount());
}

std::ostream& vekAlgo::print(std::ostream& out) const { return out << "VEK Algorithm: " << name_ << "\n\n"; }
