#pragma once
// Small datasets for the library's tests, written out row by row.
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekDataSet.h"

namespace vekTest {

inline double missing() { return getMissingValue(); }

// A continuous feature, or a nominal one with its code texts.
struct Feature {
  std::string name;
  std::vector<std::string> codes;
  bool nominal = false;
};
inline Feature continuous(const std::string& name) { return {name, {}, false}; }
inline Feature nominal(const std::string& name, std::vector<std::string> codes) {
  return {name, std::move(codes), true};
}

inline vekSample sampleOf(const std::vector<double>& values) {
  vekSample sample(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) sample[i] = values[i];
  return sample;
}

// One example per row, weight 1.
inline void addRows(vekDataSet& data, const std::vector<std::vector<double>>& rows) {
  for (const auto& row : rows) data.addItem(sampleOf(row), 1.0);
}

// One example per row (nominal values are codes); classIndex -1 leaves it without a class.
inline std::unique_ptr<vekDataSet> makeDataSet(const std::vector<Feature>& features,
                                               const std::vector<std::vector<double>>& rows,
                                               vekFeatureIndex classIndex = -1) {
  auto data = std::make_unique<vekDataSet>();
  for (const auto& f : features)
    data->addFeature(f.name, f.nominal ? vekFeatureAttr::Nominal : vekFeatureAttr::Continuous, 1.0,
                     f.nominal ? std::make_unique<vekCodeList>(f.codes) : nullptr);
  if (classIndex >= 0) data->setClassIndex(classIndex);
  addRows(*data, rows);
  return data;
}

// The values of one feature, in example order.
inline std::vector<double> column(const vekDataSet& data, vekFeatureIndex feature) {
  std::vector<double> values;
  for (const auto& item : data.items()) values.push_back(item.sample[static_cast<std::size_t>(feature)]);
  return values;
}

// What a predicate says of each example, in example order.
inline std::vector<bool> verdicts(vekDataSet::ExampleCondClass& predicate, const vekDataSet& data) {
  std::vector<bool> out;
  for (const auto& item : data.items()) out.push_back(predicate.test(item));
  return out;
}

}  // namespace vekTest
