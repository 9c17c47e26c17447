// The example metric against a plain squared Euclidean loop over the same values:
// 20 continuous and 5 nominal features, default metric (ODC1 and MVDM, power 2).
#include <benchmark/benchmark.h>

#include <memory>

#include "dataset/vekDataSet.h"
#include "dataset/vekRandom.h"
#include "distance/vekMetric.h"
#include "runtime/CrtRandom.h"

namespace {

// Three timing loops share one read-only fixture, built on first use: random examples and a metric
// trained on them. Each loop walks neighbouring pairs (i, i + 1) around the set, so all three
// measure the same pairs in the same order. Training happens while the fixture is built, before
// the timed loop starts, so its cost stays out of the figures.
constexpr int continuousCount = 20;
constexpr int nominalCount = 5;
constexpr int featureCount = continuousCount + nominalCount;
constexpr int exampleCount = 1024;

struct Fixture {
  Fixture() {
    crt::srand(7);
    for (int f = 0; f < continuousCount; ++f) data.addFeature("c" + std::to_string(f), vekFeatureAttr::Continuous, 1.0);
    for (int f = 0; f < nominalCount; ++f)
      data.addFeature("n" + std::to_string(f), vekFeatureAttr::Nominal, 1.0,
                      std::make_unique<vekCodeList>(std::initializer_list<std::string>{"a", "b", "c", "d"}));
    data.addFeature("class", vekFeatureAttr::Nominal, 1.0,
                    std::make_unique<vekCodeList>(std::initializer_list<std::string>{"p", "q", "r"}));
    for (int i = 0; i < exampleCount; ++i) {
      vekSample sample(featureCount + 1);
      for (int f = 0; f < continuousCount; ++f) sample[f] = crt::rand() / 327.67;
      // The inclusive bound also fills the class column at index 25: codes 0 to 2 there, 0 to 3 in
      // the nominal columns 20 to 24, matching the code lists above.
      for (int f = continuousCount; f <= featureCount; ++f) sample[f] = crt::rand() % (f == featureCount ? 3 : 4);
      data.addItem(sample, 1.0);
    }
    // Must come before the training below, since MVDM learns its distances from the class labels.
    data.setClassIndex(featureCount);
    auto list = vekMetric::Factory::instance().createDefaultParams();
    auto creator = creatorAs<vekMetric::Creator>(vekMetric::Factory::instance().createCreator(*list));
    metric = creator->createMetric();
    metric->train(data);
  }
  // Wraps around, so the loops can count i up freely: i = 1023 pairs the last example with example
  // 0.
  const vekExample& item(std::size_t i) const { return data.getItem(i % exampleCount); }

  vekDataSet data;
  std::unique_ptr<vekMetric> metric;
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_MetricDistance(benchmark::State& state) {
  const Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.metric->distance(f.item(i), f.item(i + 1)));
    ++i;
  }
}
BENCHMARK(BM_MetricDistance);

void BM_MetricDistanceWithin(benchmark::State& state) {
  const Fixture& f = fixture();
  std::size_t i = 0;
  // A bound that every pair stays within: the full sum is taken, as for the nearest
  // neighbours that end up kept.
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.metric->distanceWithin(f.item(i), f.item(i + 1), 1e9));
    ++i;
  }
}
BENCHMARK(BM_MetricDistanceWithin);

void BM_PlainSquaredEuclidean(benchmark::State& state) {
  const Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    const double* a = f.item(i).sample.data();
    const double* b = f.item(i + 1).sample.data();
    double sum = 0;
    // Stops before index 25, which leaves the class out. Nominal codes are subtracted as plain
    // numbers, so codes 0 and 3 add 9 to the sum.
    for (int k = 0; k < featureCount; ++k) {
      const double d = a[k] - b[k];
      sum += d * d;
    }
    benchmark::DoNotOptimize(sum);
    ++i;
  }
}
BENCHMARK(BM_PlainSquaredEuclidean);

}  // namespace

BENCHMARK_MAIN();
