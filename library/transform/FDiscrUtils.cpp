/*
 * Stores the interval count of a binning creator as text and checks its range on reading.
 */
#include "transform/FDiscrUtils.h"

#include <string>

int FDiscrUtils::readNumberOfIntervals(std::istream& in) {
  int n;
  if (!(in >> n) || n < 1) throw std::runtime_error("Wrong number of folds in file");
  if (n > FeatDiscretizeUtils::maxIntervals)
    throw std::runtime_error("Too many intervals in file (at most " + std::to_string(FeatDiscretizeUtils::maxIntervals) +
                             ")");
  return n;
}

void FDiscrUtils::writeNumberOfIntervals(std::ostream& out, const vekFeatTransform::Creator& creator) {
  // The reference cast throws std::bad_cast for a creator of another kind.
  out << dynamic_cast<const FeatDiscretizeUtils::Creator&>(creator).getNumberOfIntervals() << '\n';
}
