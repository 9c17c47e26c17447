#pragma once
#include <string>
#include <vector>

#include "visualiser/rtz/rtzVectorTS.h"

namespace visualiserTest {

// A calibrated set: one type per attribute below the class (0 continuous, 1 nominal), the
// class last; one item and label per row.
inline rtzVectorTS calibratedSet(const std::vector<unsigned>& types, const std::vector<rtzItem>& items,
                                 const std::vector<rtzLabel>& labels) {
  rtzVectorTS set;
  set.setCalibrated(true);
  for (std::size_t i = 0; i <= types.size(); ++i) {
    set.addFeatureName(i < types.size() ? "f" + std::to_string(i) : "class");
    set.addFeatureType(i < types.size() ? types[i] : rtzVectorTS::nominalType);
    set.addFeatureWeight(1.0);
  }
  for (std::size_t n = 0; n < items.size(); ++n) set.addItem(items[n], labels[n], 1.0);
  return set;
}

}  // namespace visualiserTest
