// The dataset's missing-value replacement by feature centres.
#include <algorithm>

#include "dataset/vekCentre.h"
#include "dataset/vekDataSet.h"
#include "distance/vekMetric.h"

namespace {

// Writes the run's centre into the run's missing values; the centre is computed only when
// there is something to replace.
template <class It>
int replaceInRun(vekFeatureIndex feature, It first, It last, const vekDistance& distance) {
  const auto isMissingHere = [feature](const auto& element) { return vekValue::isMissing(featureValue(element, feature)); };
  // A result of 0 also tells the callers that nothing changed, so they keep their caches.
  if (std::none_of(first, last, isMissingHere)) return 0;
  vekDeviationAcc acc;
  // Computed once before the first write, so the replaced values cannot influence it.
  const double centre = calcCentre(feature, first, last, distance, acc);
  int written = 0;
  for (It it = first; it != last; ++it)
    if (isMissingHere(*it)) {
      featureSlot(*it, feature) = centre;
      ++written;
    }
  return written;
}

}  // namespace

// Handles one column after another and adds up the counts. A feature listed in two columns has
// nothing left to fill the second time unless its centre was itself missing.
int vekDataSet::replaceMissing(const vekMetric& metric, bool perClass) {
  int written = 0;
  for (const auto& column : metric.getColumns())
    written += perClass ? replaceMissingPerClass(column.feature, *column.distance)
                        : replaceMissingInAll(column.feature, *column.distance);
  return written;
}

int vekDataSet::replaceMissingInAll(vekFeatureIndex feature, const vekDistance& distance) {
  const int written = replaceInRun(feature, items_.begin(), items_.end(), distance);
  if (written > 0) featureValuesWritten(feature);
  return written;
}

// Takes the samples as given, without checking that they belong to one class or to this dataset;
// the caches dropped are this dataset's.
int vekDataSet::replaceMissingInClass(vekFeatureIndex feature, const vekDistance& distance,
                                      std::vector<vekSample>& samples) {
  const int written = replaceInRun(feature, samples.begin(), samples.end(), distance);
  if (written > 0) featureValuesWritten(feature);
  return written;
}

int vekDataSet::replaceMissingPerClass(vekFeatureIndex feature, const vekDistance& distance) {
  if (!isCalibrated()) return replaceMissingInAll(feature, distance);
  int written = 0;
  // Each group gets a centre from its own samples only.
  for (auto& group : getClassIndexMap().groups) {
    // Handles of the group's samples: the writes reach the examples' shared bodies.
    std::vector<vekSample> samples = group.second;
    written += replaceInRun(feature, samples.begin(), samples.end(), distance);
  }
  // Waits until the loop is done: when the feature is the class itself, this clears the very
  // groups being walked.
  if (written > 0) featureValuesWritten(feature);
  return written;
}
