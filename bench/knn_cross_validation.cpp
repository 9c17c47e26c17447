// 10-fold cross-validation folds of the kNN learner (1-NN and 5-NN) on a generated
// 20,000 x 20 continuous dataset with 3 classes, against a brute-force loop measuring every
// training example in full with the same metric. Each iteration is one fold: learn on nine
// tenths, classify the remaining tenth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dataset/vekDataSet.h"
#include "dataset/vekRandom.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "learn/vekKNNLD.h"
#include "learn/vekParallel.h"
#include "learn/vekkNNAlgo.h"
#include "runtime/CrtRandom.h"

namespace {

// Times single folds of nearest-neighbour classification twice over the same generated data: once
// through the learner and once through a plain loop that serves as the reference. Both benchmarks
// take their folds from the one shared dataset and build their metric from the same creator
// settings, so they differ in the search, not in the distances asked for. Copying the examples
// into a fold happens while the timer is paused; training and classifying are timed.
constexpr int exampleCount = 20000;
constexpr int featureCount = 20;
constexpr int classCount = 3;
constexpr int folds = 10;

// Each class scatters around a centre of its own, overlapping the others.
std::unique_ptr<vekDataSet> makeData() {
  crt::srand(2024);
  auto data = std::make_unique<vekDataSet>();
  for (int f = 0; f < featureCount; ++f) data->addFeature("f" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
  data->addFeature("class", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b", "c"}));
  data->setClassIndex(featureCount);
  std::vector<std::vector<double>> centres(classCount, std::vector<double>(featureCount));
  for (auto& centre : centres)
    for (double& v : centre) v = randomReal(4.0);
  for (int i = 0; i < exampleCount; ++i) {
    const int label = randomBelow(classCount);
    vekSample sample(featureCount + 1);
    // The noise is drawn with a larger argument (6.0) than the centres (4.0), which is what makes
    // the classes overlap.
    for (int f = 0; f < featureCount; ++f) sample[f] = centres[label][f] + randomReal(6.0);
    sample[featureCount] = label;
    data->addItem(sample, 1.0);
  }
  return data;
}

// Built on the first call, which comes from foldOf while the timer is paused, so generating the
// examples is not measured.
const vekDataSet& data() {
  static const std::unique_ptr<vekDataSet> made = makeData();
  return *made;
}

std::unique_ptr<vekMetric::Creator> metricCreator() {
  return std::make_unique<vekMetric::Creator>(
      std::make_unique<DistanceUtils::ContCreator>(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(),
                                                   false),
      std::make_unique<DistanceUtils::OverlayCreator>(DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance()),
      2.0, false);
}

struct Fold {
  vekDataSet training;
  vekDataSet testing;
};

Fold foldOf(int fold) {
  Fold parts;
  data().copyStructure(&parts.training);
  data().copyStructure(&parts.testing);
  // Examples are dealt out by position: with fold 3, examples 3, 13, 23 and so on are tested and
  // the others train. The 20,000 examples give 18,000 for training and 2,000 for testing, without
  // regard to their labels.
  for (std::size_t i = 0; i < data().getItemCount(); ++i)
    (static_cast<int>(i % folds) == fold ? parts.testing : parts.training).addItem(data().getItem(i));
  return parts;
}

// The reference: every distance in full, the k nearest by insertion keeping the earlier
// among equals, votes ranked as the learner ranks them.
int referenceCorrect(const vekMetric& metric, const vekDataSet& training, const vekDataSet& testing, int k) {
  const auto classIndex = static_cast<std::size_t>(training.getClassIndex());
  int correct = 0;
  std::vector<std::pair<double, const vekExample*>> nearest;
  for (const auto& x : testing.items()) {
    nearest.clear();
    for (const auto& t : training.items()) {
      const double d = metric.distance(t, x);
      // Once k neighbours are held, a distance equal to the worst one is turned away, so the
      // earlier example stays. With k = 1, a second example at distance 2.0 does not replace the
      // first.
      if (static_cast<int>(nearest.size()) == k && !(d < nearest.back().first)) continue;
      if (static_cast<int>(nearest.size()) == k) nearest.pop_back();
      // The upper bound lies behind all equal distances, which keeps ties in training order: 2.0
      // offered to 1.0, 2.0, 3.0 goes in before the 3.0.
      const auto at = std::upper_bound(nearest.begin(), nearest.end(), d,
                                       [](double v, const auto& entry) { return v < entry.first; });
      nearest.insert(at, {d, &t});
    }
    vekClassVotes votes;
    for (const auto& [d, t] : nearest) votes.add(t->sample[classIndex], d);
    if (isSameValue(bestLabel(votes, vekVoteOrder::MinimumThenSum), x.sample[classIndex])) ++correct;
  }
  return correct;
}

void learnerFold(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  vekParallel::setThreadCount(static_cast<int>(state.range(1)));
  const auto creator = metricCreator();
  vekkNNAlgo algo;
  int fold = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // The counter starts at 0 in both benchmarks, so their three iterations run folds 0, 1 and 2
    // and compare like with like.
    Fold parts = foldOf(fold++ % folds);
    vekKNNLD model(creator.get(), k, false);
    state.ResumeTiming();
    algo.train(model, parts.training);
    benchmark::DoNotOptimize(algo.test(model, parts.testing));
  }
  // The thread count outlives this function, so it is put back to one per hardware thread for
  // whatever runs next.
  vekParallel::setThreadCount(0);
}

void referenceFold(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const auto creator = metricCreator();
  int fold = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fold parts = foldOf(fold++ % folds);
    state.ResumeTiming();
    // Creating and training the metric is inside the timed part, as the learner's own training is.
    auto metric = creator->createMetric();
    metric->train(parts.training);
    benchmark::DoNotOptimize(referenceCorrect(*metric, parts.training, parts.testing, k));
  }
}

}  // namespace

// Arguments: k, then (learner only) threads, 0 meaning one per hardware thread.
BENCHMARK(referenceFold)->ArgName("k")->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(learnerFold)
    ->ArgNames({"k", "threads"})
    ->Args({1, 1})
    ->Args({5, 1})
    ->Args({1, 0})
    ->Args({5, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

BENCHMARK_MAIN();
