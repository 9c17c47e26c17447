// Whole 10-fold cross-validations of 1-NN on generated data of the shapes of the datasets
// the peers were measured on: 20,000 x 16 small whole numbers with 26 classes (as the
// letter set), 51,920 rows of 6 continuous and 8 nominal features with 5% missing values,
// 20,000 x 64 continuous values of several magnitudes under the normalized distance
// (where a tree prunes little and the time is the distance arithmetic), 58,000 x 9 whole
// numbers of very different ranges with one class of 80% (as the shuttle set), and the
// 51,920 mixed rows again under MVDM for the nominal features. The learner (one
// thread and all threads) runs against the plain loop measuring every training example in
// full with the same metric (one thread and all threads), in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedSets.h"
#include "dataset/vekDataSet.h"
#include "dataset/vekRandom.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "learn/vekKNNLD.h"
#include "learn/vekParallel.h"
#include "learn/vekkNNAlgo.h"
#include "runtime/CrtRandom.h"

namespace {

constexpr int folds = 10;

// An empty set of `features` continuous features and, last, the class with `classes`
// codes made by name(c).
template <class Name>
std::unique_ptr<vekDataSet> continuousSet(int features, int classes, Name name) {
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < features; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  auto codes = std::make_unique<vekCodeList>();
  for (int c = 0; c < classes; ++c) codes->push_back(name(c));
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0, std::move(codes));
  data->setClassIndex(features);
  return data;
}

// Appends rows of `features` values and the class: label() draws a row's class, then
// value(label, f) each of its values in turn.
template <class Label, class Value>
void addRows(vekDataSet& data, int rows, int features, Label label, Value value) {
  for (int i = 0; i < rows; ++i) {
    const int c = label();
    vekSample sample(features + 1);
    for (int f = 0; f < features; ++f) sample[f] = value(c, f);
    sample[features] = c;
    data.addItem(sample, 1.0);
  }
}

// Each class scatters around a centre of its own; values are whole numbers 0..15.
std::unique_ptr<vekDataSet> makeLetterShape() {
  constexpr int rows = 20000, features = 16, classes = 26;
  crt::srand(16);
  auto data = continuousSet(features, classes, [](int c) { return std::string(1, static_cast<char>('A' + c)); });
  std::vector<std::vector<int>> centres(classes, std::vector<int>(features));
  for (auto& centre : centres)
    for (int& v : centre) v = randomBelow(16);
  addRows(*data, rows, features, [] { return randomBelow(classes); },
          [&](int label, int f) { return std::clamp(centres[label][f] + randomBelow(11) - 5, 0, 15); });
  return data;
}

// 6 continuous and 8 nominal features (2 to 16 codes), 3 classes, 5% of the values missing.
std::unique_ptr<vekDataSet> makeMixedShape() {
  constexpr int rows = 51920, continuous = 6, nominal = 8, classes = 3;
  crt::srand(51920);
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < continuous; ++f) data->addFeature("c" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  std::vector<int> codeCounts;
  for (int f = 0; f < nominal; ++f) {
    codeCounts.push_back(2 + 2 * f);
    auto codes = std::make_unique<vekCodeList>();
    for (int c = 0; c < codeCounts.back(); ++c) codes->push_back("v" + std::to_string(c));
    data->addFeature("n" + std::to_string(f), vekFeatureAttr::Nominal, 1.0, std::move(codes));
  }
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b", "c"}));
  const int width = continuous + nominal;
  data->setClassIndex(width);
  for (int i = 0; i < rows; ++i) {
    const int label = randomBelow(classes);
    vekSample sample(width + 1);
    for (int f = 0; f < continuous; ++f) sample[f] = label * 3.0 + randomReal(10.0);
    for (int f = 0; f < nominal; ++f)
      sample[continuous + f] = (label + randomBelow(codeCounts[f])) % codeCounts[f];
    for (int f = 0; f < width; ++f)
      if (randomBelow(20) == 0) sample[f] = getMissingValue();
    sample[width] = label;
    data->addItem(sample, 1.0);
  }
  return data;
}

// 64 continuous features, 10 classes around centres of their own; each column has a
// magnitude of its own (1e-3 to 1e3) and fine values, as measurements have.
std::unique_ptr<vekDataSet> makeWideShape() {
  constexpr int rows = 20000, features = 64, classes = 10;
  crt::srand(64);
  auto data = continuousSet(features, classes, [](int c) { return "k" + std::to_string(c); });
  std::vector<double> magnitude(features);
  for (int f = 0; f < features; ++f) magnitude[f] = std::pow(10.0, f % 7 - 3);
  std::vector<std::vector<double>> centres(classes, std::vector<double>(features));
  for (auto& centre : centres)
    for (double& v : centre) v = randomReal(1.5);
  addRows(*data, rows, features, [] { return randomBelow(classes); }, [&](int label, int f) {
    return magnitude[f] * (centres[label][f] + randomReal(3.0) + randomReal(3.0) - 3.0);
  });
  return data;
}

// 9 features of whole numbers, ranges from 10 to 10,000, 7 classes, 80% of one.
std::unique_ptr<vekDataSet> makeShuttleShape() {
  constexpr int rows = 58000, features = 9, classes = 7;
  crt::srand(58000);
  auto data = continuousSet(features, classes, [](int c) { return "s" + std::to_string(c); });
  const int ranges[features] = {10, 100, 1000, 10000, 50, 500, 5000, 200, 2000};
  std::vector<std::vector<int>> centres(classes, std::vector<int>(features));
  for (auto& centre : centres)
    for (int f = 0; f < features; ++f) centre[f] = randomBelow(ranges[f]);
  addRows(*data, rows, features, [] { return randomBelow(5) < 4 ? 0 : 1 + randomBelow(classes - 1); },
          [&](int label, int f) {
            return std::clamp(centres[label][f] + randomBelow(ranges[f] / 5 + 1) - ranges[f] / 10, 0, ranges[f]);
          });
  return data;
}

const vekDataSet& dataset(int which) {
  static const std::unique_ptr<vekDataSet> letter = makeLetterShape();
  static const std::unique_ptr<vekDataSet> mixed = makeMixedShape();
  static const std::unique_ptr<vekDataSet> wide = makeWideShape();
  static const std::unique_ptr<vekDataSet> shuttle = makeShuttleShape();
  switch (which) {
    case 0:
      return *letter;
    case 2:
      return *wide;
    case 3:
      return *shuttle;
    default:
      return *mixed;
  }
}

// Set 2's columns differ in magnitude: they are measured normalized to their ranges. Set 4
// is set 1 under MVDM.
std::unique_ptr<vekMetric::Creator> metricFor(int which) {
  if (which == 4)
    return std::make_unique<vekMetric::Creator>(
        std::make_unique<DistanceUtils::ContCreator>(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(),
                                                     false),
        std::make_unique<MVDMUiliities::Creator>(1.0), 2.0, false);
  return which == 2 ? bench::euclideanMetric(true) : bench::euclideanMetric();
}

struct Fold {
  vekDataSet training;
  vekDataSet testing;
};

Fold foldOf(const vekDataSet& data, int fold) {
  Fold parts;
  data.copyStructure(&parts.training);
  data.copyStructure(&parts.testing);
  for (std::size_t i = 0; i < data.getItemCount(); ++i)
    (static_cast<int>(i % folds) == fold ? parts.testing : parts.training).addItem(data.getItem(i));
  return parts;
}

// The plain loop: every training example offered in order at its full distance.
int referenceCorrect(const vekMetric& metric, const vekDataSet& training, const vekDataSet& testing) {
  const vekFeatureIndex classIndex = training.getClassIndex();
  std::atomic<int> correct{0};
  vekParallel::forRanges(testing.getItemCount(), 16, [&](std::size_t first, std::size_t last) {
    int mine = 0;
    for (std::size_t i = first; i < last; ++i) {
      const vekExample& x = testing.getItem(i);
      vekNeighbourList list(1);
      for (const auto& t : training.items()) list.offer(t, metric.distance(t, x));
      if (isSameValue(list.vote(classIndex), x.sample[static_cast<std::size_t>(classIndex)])) ++mine;
    }
    correct += mine;
  });
  return correct;
}

void learner(benchmark::State& state) {
  const vekDataSet& data = dataset(static_cast<int>(state.range(0)));
  vekParallel::setThreadCount(static_cast<int>(state.range(1)));
  const auto creator = metricFor(static_cast<int>(state.range(0)));
  std::vector<Fold> parts;
  for (int f = 0; f < folds; ++f) parts.push_back(foldOf(data, f));
  vekkNNAlgo algo;
  double accuracy = 0;
  for (auto _ : state) {
    accuracy = 0;
    for (Fold& fold : parts) {
      vekKNNLD model(creator.get(), 1, false);
      algo.train(model, fold.training);
      accuracy += algo.test(model, fold.testing);
    }
  }
  state.counters["accuracy"] = accuracy / folds;
  vekParallel::setThreadCount(0);
}

void reference(benchmark::State& state) {
  const vekDataSet& data = dataset(static_cast<int>(state.range(0)));
  vekParallel::setThreadCount(static_cast<int>(state.range(1)));
  const auto creator = metricFor(static_cast<int>(state.range(0)));
  std::vector<Fold> parts;
  for (int f = 0; f < folds; ++f) parts.push_back(foldOf(data, f));
  double accuracy = 0;
  for (auto _ : state) {
    accuracy = 0;
    for (Fold& fold : parts) {
      auto metric = creator->createMetric();
      metric->train(fold.training);
      accuracy += static_cast<double>(referenceCorrect(*metric, fold.training, fold.testing)) /
                  static_cast<double>(fold.testing.getItemCount());
    }
  }
  state.counters["accuracy"] = accuracy / folds;
  vekParallel::setThreadCount(0);
}

}  // namespace

// Arguments: the dataset (0 letter shape, 1 mixed shape, 2 wide continuous, 3 shuttle
// shape, 4 mixed under MVDM), then threads, 0 meaning one per hardware thread.
BENCHMARK(reference)
    ->ArgNames({"set", "threads"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(learner)
    ->ArgNames({"set", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

BENCHMARK_MAIN();
