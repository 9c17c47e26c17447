#pragma once
// Models and datasets for the SNMC tests.
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekRandom.h"
#include "learn/snmc/vekSNMCLD.h"
#include "library/support/vekTestData.h"
#include "library/support/vekTestMetric.h"
#include "runtime/CrtRandom.h"
#include "runtime/NumberText.h"

namespace snmcTest {

// A model of the given form (vekSNMCLD or a variant) with the tests' metric.
template <class LD = vekSNMCLD>
std::unique_ptr<LD> model(int iterations = 5, double power = 2.0, bool mvdm = false, bool ignoreMissing = false) {
  auto ld = std::make_unique<LD>();
  ld->adoptMetricCreator(vekTest::metricCreator(power, mvdm, ignoreMissing));
  ld->setKMeansIterations(iterations);
  return ld;
}

// Examples around `classes` random centres in `continuous` continuous features, plus
// `nominal` nominal features of three codes and the class last; a share of the values is
// missing. Drawn from the calling thread's generator after seeding it.
inline std::unique_ptr<vekDataSet> generated(unsigned seed, int examples, int continuous, int nominal, int classes,
                                             double missingShare = 0.0) {
  crt::srand(seed);
  std::vector<vekTest::Feature> features;
  for (int f = 0; f < continuous; ++f) features.push_back(vekTest::continuous("c" + std::to_string(f)));
  for (int f = 0; f < nominal; ++f) features.push_back(vekTest::nominal("n" + std::to_string(f), {"a", "b", "c"}));
  std::vector<std::string> labels;
  for (int c = 0; c < classes; ++c) labels.push_back("k" + std::to_string(c));
  features.push_back(vekTest::nominal("class", labels));
  // Two centres per class, so that one prototype per class is not enough.
  std::vector<std::vector<double>> centres;
  for (int c = 0; c < 2 * classes; ++c) {
    std::vector<double> centre;
    for (int f = 0; f < continuous; ++f) centre.push_back(randomReal(10.0));
    centres.push_back(centre);
  }
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < examples; ++i) {
    const int centre = randomBelow(2 * classes);
    std::vector<double> row;
    for (int f = 0; f < continuous; ++f)
      row.push_back(centres[static_cast<std::size_t>(centre)][static_cast<std::size_t>(f)] + randomReal(4.0) - 2.0);
    for (int f = 0; f < nominal; ++f) row.push_back((centre + randomBelow(2)) % 3);
    for (double& v : row)
      if (randomReal(1.0) < missingShare) v = vekTest::missing();
    row.push_back(centre % classes);
    rows.push_back(row);
  }
  return vekTest::makeDataSet(features, rows, continuous + nominal);
}

// Everything a learned model holds that a second learning must reproduce.
inline std::string describe(const vekSNMCLD& ld) {
  std::string text = std::to_string(ld.getCorrectCount()) + "|";
  for (const auto& p : ld.getStore()) {
    text += std::to_string(p->number) + ":" + std::to_string(p->size) + ":" + crt::formatRoundTrip(p->weight) + ":" +
            crt::formatRoundTrip(p->spread) + ":";
    for (std::size_t i = 0; i < p->getCentre().size(); ++i) text += crt::formatRoundTrip(p->getCentre()[i]) + ",";
    text += ";";
  }
  for (const auto& c : ld.getPrototypeCounters()) text += std::to_string(c.right) + "/" + std::to_string(c.wrong) + " ";
  for (const auto& [label, info] : ld.getClassTable())
    text += std::to_string(info.size) + "," + std::to_string(info.right) + "," + std::to_string(info.wrong) + " ";
  return text;
}

// The labels a model gives every example of a dataset.
inline std::vector<double> predictions(vekSNMCLD& ld, const vekDataSet& data) {
  std::vector<double> labels;
  for (const auto& item : data.items()) labels.push_back(ld.classify(item.sample));
  return labels;
}

}  // namespace snmcTest
