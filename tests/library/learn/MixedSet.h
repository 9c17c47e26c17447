#pragma once
// A generated dataset for learner tests and benchmarks (no test framework needed).
#include <memory>
#include <string>
#include <vector>

#include "../support/vekTestData.h"
#include "dataset/vekRandom.h"
#include "runtime/CrtRandom.h"

namespace learntest {

// A generated set: `continuous` real features, then `nominal` features of four codes, then
// the class of `classes` codes. Every feature leans towards the class with noise, so that
// learners have both structure and overlap to work on. Drawn from the thread's generator
// after seeding it with the seed.
inline std::unique_ptr<vekDataSet> makeMixedSet(int rows, int continuous, int nominal, int classes, unsigned seed) {
  std::vector<vekTest::Feature> features;
  for (int f = 0; f < continuous; ++f) features.push_back(vekTest::continuous("c" + std::to_string(f)));
  for (int f = 0; f < nominal; ++f) features.push_back(vekTest::nominal("n" + std::to_string(f), {"a", "b", "c", "d"}));
  std::vector<std::string> classCodes;
  for (int c = 0; c < classes; ++c) classCodes.push_back("k" + std::to_string(c));
  features.push_back(vekTest::nominal("class", classCodes));
  crt::srand(seed);
  std::vector<std::vector<double>> rowsOfValues;
  for (int r = 0; r < rows; ++r) {
    const int c = crt::rand() % classes;
    std::vector<double> row;
    for (int f = 0; f < continuous; ++f) row.push_back(c * (f + 1) + randomReal(2.0 * (f + 1)));
    for (int f = 0; f < nominal; ++f) row.push_back(crt::rand() % 3 == 0 ? crt::rand() % 4 : (c + f) % 4);
    row.push_back(c);
    rowsOfValues.push_back(std::move(row));
  }
  return vekTest::makeDataSet(features, rowsOfValues, continuous + nominal);
}

}  // namespace learntest
