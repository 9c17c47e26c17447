#include "transform/FDiscrUtils.h"

int FDiscrUtils::readNumberOfIntervals(std::istream& in) {
  int n;
  if (!(in >> n) || n < 1) throw std::runtime_error("Wrong number of folds in file");
  return n;
}

void FDiscrUtils::writeNumberOfIntervals(std::ostream& out, const vekFeatTransform::Creator& creator) {
  out << dynamic_cast<const FeatDiscretizeUtils::Creator&>(creator).getNumberOfIntervals() << '\n';
}
