/*
 * Shorthands for building small data sets in the distance tests: columns are declared first, then
 * rows give one number per column in that order, a nominal value being its code's position in the
 * list.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekDataSet.h"
#include "library/support/vekTestData.h"

namespace testdata {

inline const double missing = getMissingValue();

// A continuous feature.
inline void continuous(vekDataSet& data, const std::string& name, double weight = 1.0) {
  data.addFeature(name, vekFeatureAttr::Continuous, weight);
}

// A nominal feature with the given codes.
inline void nominal(vekDataSet& data, const std::string& name, std::initializer_list<std::string> codes,
                    double weight = 1.0) {
  // The code list is handed over with its ownership.
  data.addFeature(name, vekFeatureAttr::Nominal, weight, std::make_unique<vekCodeList>(codes));
}

// One example per row, weight 1.
inline void rows(vekDataSet& data, std::initializer_list<std::vector<double>> values) {
  vekTest::addRows(data, values);
}

inline vekExample example(std::initializer_list<double> values) { return vekExample(vekTest::sampleOf(values), 1.0); }

}  // namespace testdata
