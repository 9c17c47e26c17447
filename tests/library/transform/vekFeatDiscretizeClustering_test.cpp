/*
 * Checks what the clustering discretizers share: counting labels per value, merging clusters,
 * deriving cut points, mapping values by them, and storing the result. GroupingDiscretizer stands
 * in for a real kind and merges neighbouring clusters by given run lengths, so each test decides
 * the clusters itself. Training fills the counts and clusters and then the cut points; mapping
 * afterwards needs the cut points alone, as the tests that read a stored record show.
 */
#include "transform/vekFeatDiscretizeClustering.h"

#include <gtest/gtest.h>

#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "vekTransformTestData.h"

using namespace vekTest;

namespace {

// Groups the distinct values of a labelled column into runs of the given lengths, the way a
// supervised kind merges clusters, so that the base's operations can be seen on their own.
class GroupingDiscretizer : public vekFeatDiscretizeClustering {
 public:
  explicit GroupingDiscretizer(std::vector<int> runs) : runs_(std::move(runs)) {}

  // The counts must be complete before initialClustering builds the starting clusters, and
  // computeCutPoints comes last because it works on the merged ones.
  void train(vekDataSet& data, vekFeatureIndex key) override {
    vekFeatDiscretizeClustering::train(data, key);
    recordLabelCount(data);
    const auto f = static_cast<std::size_t>(key);
    const auto c = static_cast<std::size_t>(data.getClassIndex());
    // Only a missing value is skipped here; a row with a missing label is still passed on, and a
    // test below relies on that.
    for (const auto& item : data.items())
      if (!vekValue::isMissing(item.sample[f])) countLabelledValue(item.sample[f], item.sample[c]);
    initialClustering(data);
    auto lower = clusters_.begin();
    // A run of n takes n - 1 merges into its first cluster, so {2, 2} turns four clusters into
    // two. The runs must not add up to more than the number of distinct values, or std::next would
    // step past the last cluster.
    for (int run : runs_) {
      for (int i = 1; i < run; ++i) {
        auto upper = std::next(lower);
        // This call combines the class counts kept by the discretizer; the two after it update the
        // cluster's own values and mean. All three read the upper cluster, so it is erased only
        // afterwards.
        mergeClusters(*lower, *upper);
        lower->addValues(*upper);
        lower->mergeMean(*upper);
        clusters_.erase(upper);
      }
      ++lower;
    }
    computeCutPoints();
  }
  std::unique_ptr<vekFeatTransform> clone() const override {
    auto copy = std::make_unique<GroupingDiscretizer>(runs_);
    copyMappingTo(*copy);
    return copy;
  }
  // The test class has no factory of its own and borrows that of the centers kind.
  const vekFeatTransform::Factory& getFactory() const override { return creator_.getFactory(); }
  const Creator& getCreator() const override { return creator_; }

  using vekFeatDiscretizeClustering::centreProfile;
  using vekFeatDiscretizeClustering::labelCodes;
  using vekFeatDiscretizeClustering::valuesProfile;

 private:
  std::vector<int> runs_;
  FeatDiscretizeClusteringCentersUtils::Creator creator_;
};

// Builds an untrained transform and fills it from a record of the form key, then cut points
// between brackets.
std::unique_ptr<vekFeatTransform> stored(const std::string& record) {
  auto transform = FeatDiscretizeClusteringCentersUtils::Creator().create();
  auto in = textStream(record);
  transform->getFactory().readState(in, *transform);
  return transform;
}

}  // namespace

TEST(vekFeatDiscretizeClustering, CutsBetweenClustersAndMapsValuesByThem) {
  auto data = labelledColumn({1, 2, 5, 6}, {0, 0, 1, 1});
  GroupingDiscretizer discretizer({2, 2});
  discretizer.train(*data, 0);
  // The inner cut is (2 + 5) / 2 = 3.5. Intervals include their upper end, so 3.5 gets code 0 and
  // 3.6 code 1, while values beyond either end fall into the nearest interval.
  EXPECT_EQ(discretizer.getCutPoints(), (std::vector<double>{1, 3.5, 6}));
  for (const auto& [value, interval] : {std::pair{3.5, 0.0}, {3.6, 1.0}, {-10.0, 0.0}, {100.0, 1.0}})
    EXPECT_EQ(discretizer.transformValue(value), interval) << value;
  EXPECT_TRUE(vekValue::isMissing(discretizer.transformValue(missing())));
  vekSample sample(2);
  sample[0] = 1;
  discretizer.inverseExample(sample, 0);
  // Code 1 goes back to the middle of its interval: (3.5 + 6) / 2 = 4.75.
  EXPECT_EQ(sample[0], 4.75);
  EXPECT_EQ(discretizer.transformColumn(*data, 0), 2);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"(1,3.5]", "(3.5,6]"}));
}

TEST(vekFeatDiscretizeClustering, KeepsClassCountsUnderEachClusterCentre) {
  auto data = labelledColumn({1, 1, 2, 5, 6, 6, missing()}, {0, 1, 0, 1, 1, 2, 0});
  GroupingDiscretizer discretizer({2, 2});
  discretizer.train(*data, 0);
  ASSERT_EQ(discretizer.getClusters().size(), 2u);
  const vekValueCluster& low = discretizer.getClusters().front();
  const vekValueCluster& high = discretizer.getClusters().back();
  EXPECT_EQ(low.count, 3);
  // The mean is weighted by examples: 1, 1 and 2 give 4/3, not the 1.5 of the two distinct values.
  EXPECT_DOUBLE_EQ(low.mean, 4.0 / 3);
  EXPECT_EQ(discretizer.centreProfile(low).counts, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(discretizer.centreProfile(high).counts, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(discretizer.valuesProfile(high).size, 3);
  // Four distinct values started with a table each; after two merges one table per cluster is
  // left, found under its centre.
  EXPECT_EQ(discretizer.getClassCounts().size(), 2u);
  EXPECT_EQ(discretizer.getLabelCount(), 3);
  EXPECT_EQ(discretizer.getValueCount(), 6);
  EXPECT_EQ(discretizer.labelCodes(), (std::vector<int>{0, 1, 2}));
}

TEST(vekFeatDiscretizeClustering, ALabelWithoutACodeGetsNoClassCount) {
  auto data = labelledColumn({1, 2}, {missing(), 1}, {"a", "b"});
  GroupingDiscretizer discretizer({2});
  discretizer.train(*data, 0);
  // The missing label has an entry of its own among the label counts but no code, so labelCodes
  // leaves it out and the profile counts only the row with label 1.
  EXPECT_EQ(discretizer.getLabelCounts().size(), 2u);
  EXPECT_EQ(discretizer.labelCodes(), std::vector<int>{1});
  EXPECT_EQ(discretizer.centreProfile(discretizer.getClusters().front()).counts, (std::vector<int>{0, 1}));
}

TEST(vekFeatDiscretizeClustering, OneClusterIsOneInterval) {
  auto data = labelledColumn({4, 9}, {0, 1});
  GroupingDiscretizer discretizer({2});
  discretizer.train(*data, 0);
  EXPECT_EQ(discretizer.getCutPoints(), (std::vector<double>{4, 9}));
  // The two cut points are just the ends of the column, so everything below, between and above
  // them has code 0.
  for (double v : {0.0, 4.0, 6.0, 9.0, 20.0}) EXPECT_EQ(discretizer.transformValue(v), 0);
}

TEST(vekFeatDiscretizeClustering, AColumnWithoutValuesGivesNoIntervals) {
  auto data = labelledColumn({missing(), missing()}, {0, 1});
  // No values means no clusters, so the run list must be empty too.
  GroupingDiscretizer discretizer({});
  discretizer.train(*data, 0);
  EXPECT_TRUE(discretizer.getClusters().empty());
  EXPECT_TRUE(discretizer.getCutPoints().empty());
  // Without cut points a value passes through unchanged.
  EXPECT_EQ(discretizer.transformValue(3), 3);
  EXPECT_EQ(discretizer.transformColumn(*data, 0), 0);
  EXPECT_TRUE(codeTexts(*data, 0).empty());
  auto out = textStream();
  discretizer.writeRecord(out);
  EXPECT_EQ(out.str(), "< >");
}

TEST(vekFeatDiscretizeClustering, AStoredStateMapsByItsCutPointsAlone) {
  auto discretizer = stored("2 < 0\t1\t2\t>");
  EXPECT_EQ(discretizer->getKey(), 2);
  // The cuts 0, 1 and 2 make two intervals, and 1.5 lies in the second, (1,2].
  EXPECT_EQ(discretizer->transformValue(1.5), 1);
  EXPECT_EQ(discretizer->transformValue(0.5), 0);
}

TEST(vekFeatDiscretizeClustering, ResetForgetsTheTrainingAndCloneMapsAlike) {
  auto data = labelledColumn({1, 2, 5, 6}, {0, 0, 1, 1});
  GroupingDiscretizer discretizer({2, 2});
  discretizer.train(*data, 0);
  auto copy = discretizer.clone();
  EXPECT_EQ(copy->getKey(), 0);
  // The probes lie below the first cut, exactly on the inner one, just above it and beyond the
  // last.
  for (double v : {0.0, 3.5, 3.6, 7.0}) EXPECT_EQ(copy->transformValue(v), discretizer.transformValue(v));
  discretizer.reset();
  EXPECT_TRUE(discretizer.getClusters().empty());
  EXPECT_TRUE(discretizer.getClassCounts().empty());
  EXPECT_TRUE(discretizer.getValueCounts().empty());
  EXPECT_EQ(discretizer.getValueCount(), 0);
  EXPECT_EQ(discretizer.transformValue(5), 5);
}

TEST(vekFeatDiscretizeClustering, CutPointsAreStoredAtRoundTripPrecision) {
  auto data = labelledColumn({0.1, 0.2, 0.7}, {0, 0, 1});
  GroupingDiscretizer discretizer({2, 1});
  discretizer.train(*data, 0);
  auto out = textStream();
  discretizer.writeRecord(out);
  // Seventeen significant digits are enough to read a double back exactly; fewer could shift a cut
  // and change the code of a value next to it.
  EXPECT_EQ(out.str(), "< 0.10000000000000001\t0.44999999999999996\t0.69999999999999996\t>");
  // writeRecord leaves out the key, so one is put in front before reading.
  auto copy = stored("0 " + out.str());
  EXPECT_EQ(dynamic_cast<vekFeatDiscretizeClustering&>(*copy).getCutPoints(), discretizer.getCutPoints());
}

TEST(vekFeatDiscretizeClustering, IntervalsThatSixDigitsCannotTellApartKeepCodesOfTheirOwn) {
  auto data = labelledColumn({1000000, 1000000.5, 1000001, 1000001.5}, {0, 1, 0, 1});
  GroupingDiscretizer discretizer({1, 1, 1, 1});
  discretizer.train(*data, 0);
  EXPECT_EQ(discretizer.transformColumn(*data, 0), 4);
  // At six digits all the cuts would read 1e+06 and the four texts would be the same. The inner
  // cuts 1000000.25, 1000000.75 and 1000001.25 appear rounded in the texts.
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"(1000000,1000000.2]", "(1000000.2,1000000.8]",
                                                           "(1000000.8,1000001.2]", "(1000001.2,1000002]"}));
  // The codes follow the exact cuts, not the rounded texts: 1000000.5 lies between 1000000.25 and
  // 1000000.75 and gets code 1.
  EXPECT_EQ(column(*data, 0), (std::vector<double>{0, 1, 2, 3}));
}
