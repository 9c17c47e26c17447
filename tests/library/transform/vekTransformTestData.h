#pragma once
// Single-column datasets and record round trips for the column-transform tests.
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

#include "library/support/vekErrorText.h"
#include "library/support/vekTestData.h"
#include "transform/vekFeatTransform.h"

namespace vekTest {

// One continuous feature "x" holding the values, one example each.
inline std::unique_ptr<vekDataSet> valuesColumn(const std::vector<double>& values) {
  std::vector<std::vector<double>> rows;
  for (double v : values) rows.push_back({v});
  return makeDataSet({continuous("x")}, rows);
}

// A feature "x" with the values and a nominal class "c" with the labels.
inline std::unique_ptr<vekDataSet> labelledColumn(const std::vector<double>& values, const std::vector<double>& labels,
                                                  std::vector<std::string> codes = {"a", "b", "c"}) {
  std::vector<std::vector<double>> rows;
  for (std::size_t i = 0; i < values.size(); ++i) rows.push_back({values[i], labels[i]});
  return makeDataSet({continuous("x"), nominal("c", std::move(codes))}, rows, 1);
}

inline std::ostringstream textStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

inline std::istringstream textStream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  return in;
}

// The transform's state written by its factory and read back into a new one of its kind.
inline std::unique_ptr<vekFeatTransform> reopened(const vekFeatTransform& transform, std::string* record = nullptr) {
  auto out = textStream();
  transform.getFactory().writeState(out, transform);
  if (record) *record = out.str();
  auto copy = transform.getCreator().create();
  auto in = textStream(out.str());
  transform.getFactory().readState(in, *copy);
  return copy;
}

inline std::vector<std::string> codeTexts(const vekDataSet& data, vekFeatureIndex feature) {
  const vekCodeList* codes = data.getFeatures().getFeature(feature)->getCodes();
  return codes ? codes->texts() : std::vector<std::string>{};
}

}  // namespace vekTest
