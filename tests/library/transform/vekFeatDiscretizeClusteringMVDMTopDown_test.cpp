/*
 * Checks the top-down clustering discretizer against small columns worked out by hand and against
 * TopDownReference, which redoes the same search slowly. The tests build a labelled column, train
 * on feature 0 through the creator, and then look at the cut points, the clusters or the codes
 * written back to the column. The reference starts from one cluster holding all usable values and
 * splits one cluster per step. In direct mode it returns the partition where splitting stopped,
 * otherwise the one with the largest radius met on the way.
 */
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>

#include "factory/vekFactoryRegistry.h"
#include "runtime/CrtRandom.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "vekTransformTestData.h"

using namespace vekTest;
using Settings = FeatDiscretizeClusteringTopDownUtils::Settings;
using TopDown = vekFeatDiscretizeClusteringMVDMTopDown;

namespace {

const FeatDiscretizeClusteringTopDownUtils::Factory& factory() {
  return FeatDiscretizeClusteringTopDownUtils::Factory::instance();
}

std::unique_ptr<TopDown> trained(vekDataSet& data, const Settings& settings) {
  auto transform = FeatDiscretizeClusteringTopDownUtils::Creator(settings).createTrained(0, data);
  // Ownership passes from the creator's base pointer to the new one. The static_cast makes no
  // check, so the creator must really produce a TopDown.
  return std::unique_ptr<TopDown>(static_cast<TopDown*>(transform.release()));
}

Settings settings(double coefficient, bool direct, int formula = 1) {
  // distanceKind is not set here, so these tests run with the default that Settings gives it.
  Settings s;
  s.mvdmCoefficient = coefficient;
  s.directMode = direct;
  s.formula = formula;
  return s;
}

// Values with the given numbers of examples per label.
std::unique_ptr<vekDataSet> counted(const std::vector<std::pair<double, std::vector<int>>>& values) {
  // An entry {2, {1, 1}} becomes two rows with value 2, one with label 0 and one with label 1. A
  // count of 0 adds no row.
  std::vector<double> column, labels;
  for (const auto& [v, counts] : values)
    for (std::size_t l = 0; l < counts.size(); ++l)
      for (int i = 0; i < counts[l]; ++i) {
        column.push_back(v);
        labels.push_back(static_cast<double>(l));
      }
  return labelledColumn(column, labels);
}

// The top-down splitting written the plain way: every cluster's best split and the radius
// are counted afresh from the per-value tables at every step, every better partition is
// copied.
class TopDownReference {
 public:
  explicit TopDownReference(const Settings& s) : s_(s) {}

  // Returns the values of each cluster, clusters and values both ascending. The loop must end: a
  // split adds a cluster, and a cluster with one value offers no split, so n distinct values allow
  // at most n - 1 splits.
  std::vector<std::vector<double>> train(const vekDataSet& data) {
    // The ordered map yields the distinct values in ascending order, which the first cluster takes
    // over, so a split is just a position in a sorted list.
    std::map<double, std::vector<int>> counts;
    std::set<int> labels;
    const int labelCount = data.getFeatures().getClassFeature()->getCodeCount();
    for (const auto& item : data.items()) {
      // A row counts only if both value and label are present; a missing label could not serve as
      // an index below.
      if (vekValue::isMissing(item.sample[0]) || vekValue::isMissing(item.sample[1])) continue;
      auto& c = counts[item.sample[0]];
      // Sizes the table when a value is first met; for a value seen before, the size is unchanged
      // and its counts stay.
      c.resize(static_cast<std::size_t>(labelCount));
      ++c[static_cast<std::size_t>(item.sample[1])];
      labels.insert(static_cast<int>(item.sample[1]));
    }
    if (counts.empty()) return {};
    // The measures get only the label codes that occur in usable rows, while the profiles have a
    // slot for every code of the class feature.
    const vekClusterMeasures measures(std::vector<int>(labels.begin(), labels.end()));
    const auto profile = [&](const std::vector<double>& values) {
      vekClassProfile p{std::vector<int>(static_cast<std::size_t>(labelCount), 0), 0};
      for (double v : values)
        for (std::size_t l = 0; l < p.counts.size(); ++l) {
          p.counts[l] += counts[v][l];
          p.size += counts[v][l];
        }
      return p;
    };
    std::vector<std::vector<double>> partition(1), saved;
    for (const auto& entry : counts) partition[0].push_back(entry.first);
    // Lower than any ordinary radius, so the first partition, the single cluster, is saved before
    // any split is tried.
    double best = -DBL_MAX;
    for (;;) {
      if (!s_.directMode) {
        std::vector<vekClassProfile> profiles;
        for (const auto& c : partition) profiles.push_back(profile(c));
        const double r = measures.radius(profiles, s_.formula);
        // The strict comparison keeps the earlier partition on a tie, which is the one with fewer
        // clusters.
        if (r > best) {
          best = r;
          saved = partition;
        }
      }
      int chosen = -1;
      std::size_t chosenAt = 0;
      double chosenMvdm = 0;
      for (std::size_t i = 0; i < partition.size(); ++i) {
        const auto& c = partition[i];
        double result = 0, bestGain = 0;
        std::size_t at = 0;
        // Both sides of a split need at least one value, so j starts at 1. A cluster with a single
        // value skips the loop and keeps a result of 0.
        for (std::size_t j = 1; j < c.size(); ++j) {
          const auto lower = profile({c.begin(), c.begin() + static_cast<std::ptrdiff_t>(j)});
          const auto upper = profile({c.begin() + static_cast<std::ptrdiff_t>(j), c.end()});
          const double mvdm = measures.mvdm(lower, upper);
          const double nL = lower.size, nU = upper.size;
          // The MVDM is weighted by how evenly the examples divide: 6 against 4 gives a factor of
          // 24/100 = 0.24, 2 against 8 only 0.16. A distant but tiny group can therefore lose to a
          // more balanced split.
          const double gain = mvdm * nL * nU / ((nL + nU) * (nL + nU));
          // The first position is taken even when its gain is 0, so a valid position is on record;
          // later ones must be strictly better, so ties go to the lowest split.
          if (j == 1 || gain > bestGain) {
            bestGain = gain;
            // The plain MVDM of the split with the best gain is kept, not the gain and not the
            // largest MVDM in the cluster. Clusters are compared by this number, and so is the
            // coefficient.
            result = mvdm;
            at = j;
          }
        }
        // On equal MVDM the cluster with the lower values is split first. The order matters
        // outside direct mode, since it decides which partitions have their radius measured.
        if (chosen < 0 || result > chosenMvdm) {
          chosen = static_cast<int>(i);
          chosenMvdm = result;
          chosenAt = at;
        }
      }
      // An MVDM of 0 ends the search in both modes. The coefficient counts only in direct mode,
      // and only once there are two clusters, so the first split needs no more than a positive
      // MVDM.
      if (chosenMvdm <= 0 || (s_.directMode && partition.size() > 1 && chosenMvdm < s_.mvdmCoefficient)) break;
      auto& c = partition[static_cast<std::size_t>(chosen)];
      // The lower part is copied out before the erase and inserted just ahead of the rest, which
      // keeps the partition ascending. The insert may move the clusters, so the reference c must
      // not be used after it.
      std::vector<double> lower(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(chosenAt));
      c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(chosenAt));
      partition.insert(partition.begin() + chosen, lower);
    }
    return s_.directMode ? partition : saved;
  }

 private:
  Settings s_;
};

// Clusters are taken in the discretizer's own order, so a comparison with the reference checks
// their order as well as their contents.
std::vector<std::vector<double>> clusterValues(const TopDown& discretizer) {
  std::vector<std::vector<double>> all;
  for (const auto& c : discretizer.getClusters()) all.emplace_back(c.values.begin(), c.values.end());
  return all;
}

}  // namespace

TEST(vekFeatDiscretizeClusteringMVDMTopDown, ParameterListAndCreators) {
  FactoryParams::ClusteringTopDownParamList list;
  ASSERT_EQ(list.getCount(), 3);
  EXPECT_EQ(list.mvdmCoefficient.getName(), "mvdm coeff:");
  EXPECT_EQ(list.mvdmCoefficient.getDescription(), "Maximum MVDM distance between nearest");
  EXPECT_EQ(list.mvdmCoefficient.getValue(), 1.0);
  EXPECT_EQ(list.mvdmCoefficient.getMax(), HUGE_VAL);
  EXPECT_EQ(list.formula.getName(), "formula:");
  EXPECT_EQ(list.formula.getSelected(), 1);
  EXPECT_EQ(list.formula.getText(3), "sum(i=1.k-1;) {mvdm(Vi,Vi+1)}");
  EXPECT_EQ(list.distance.getName(), "distance:");
  EXPECT_EQ(list.distance.getDescription(), "Distance Measure Formula");
  EXPECT_EQ(list.distance.getSelected(), 2);
  EXPECT_EQ(list.distance.getText(4), "Mvdm Only");

  // An untouched list has the coefficient 1.0 and yields a creator with direct mode off; lowering
  // it to 0.4 below turns direct mode on.
  auto fromList = creatorAs<FeatDiscretizeClusteringTopDownUtils::Creator>(factory().createCreator(list));
  EXPECT_FALSE(fromList->getSettings().directMode);
  EXPECT_EQ(fromList->getSettings().formula, 1);
  EXPECT_EQ(fromList->getSettings().distanceKind, 2);
  list.mvdmCoefficient.set(0.4);
  list.formula.setSelected(3);
  auto direct = creatorAs<FeatDiscretizeClusteringTopDownUtils::Creator>(factory().createCreator(list));
  EXPECT_TRUE(direct->getSettings().directMode);
  EXPECT_EQ(direct->getSettings().mvdmCoefficient, 0.4);
  EXPECT_EQ(direct->getSettings().formula, 3);
  EXPECT_EQ(direct->getNumberOfIntervals(), 0);

  // A Settings object made directly starts differently from the parameter list: coefficient 0.7
  // with direct mode on.
  const Settings defaults;
  EXPECT_EQ(defaults.mvdmCoefficient, 0.7);
  EXPECT_EQ(defaults.formula, 1);
  EXPECT_EQ(defaults.distanceKind, 2);
  EXPECT_TRUE(defaults.directMode);
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, FactoryRecordsAndClone) {
  EXPECT_EQ(ObjectFactory::instance().findByShortName("OCTDCTD"), &factory());
  EXPECT_EQ(factory().getLongName(), "Clustering MVDM Discr. (top-down)");
  EXPECT_EQ(factory().getParent(), &vekColumnDiscretizerGroup::instance());
  auto data = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 1});
  auto discretizer = trained(*data, Settings());
  std::string record;
  auto reopened = vekTest::reopened(*discretizer, &record);
  // The record holds the key 0, then the cut points between the brackets, each followed by a tab.
  EXPECT_EQ(record, "0 < 1\t2.5\t4\t>");
  EXPECT_EQ(reopened->transformValue(3), 1);
  auto copy = discretizer->clone();
  EXPECT_EQ(copy->transformValue(2), 0);
  EXPECT_EQ(copy->getKey(), 0);
  auto out = textStream();
  factory().writeCreator(out, discretizer->getCreator());
  EXPECT_EQ(out.str(), "");
  auto in = textStream("");
  ASSERT_NE(factory().readCreator(in), nullptr);
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, SplitsBetweenTheClasses) {
  auto data = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 1});
  auto discretizer = trained(*data, settings(0.7, true));
  // The outer cut points are the column's smallest and largest values; the inner one is the
  // midpoint of the neighbours 2 and 3.
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 2.5, 4}));
  EXPECT_EQ(discretizer->transformColumn(*data, 0), 2);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"(1,2.5]", "(2.5,4]"}));
  const auto& low = discretizer->getClusters().front();
  EXPECT_EQ(low.count, 2);
  EXPECT_EQ(low.mean, 1.5);
  EXPECT_EQ(low.centre, 1);
  // The cluster that kept the upper part at every split got the column's first value first.
  EXPECT_EQ(discretizer->getClusters().back().centre, 1);
  EXPECT_EQ(discretizer->getClassCounts().size(), 4u);
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, OneClassGivesOneInterval) {
  auto data = labelledColumn({1, 2, 3}, {1, 1, 1});
  // With one label both sides of any split have the same class shares, so the MVDM is 0 and
  // neither mode gets past the single cluster.
  for (bool direct : {true, false}) EXPECT_EQ(trained(*data, settings(0.7, direct))->getCutPoints(), (std::vector<double>{1, 3}));
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, DirectModeNeedsTheCoefficientAfterTheFirstSplit) {
  // The first split (3 | 4) is made whatever its MVDM; the next best one (1 | 2, 3) has 0.5.
  auto data = counted({{1, {2, 0}}, {2, {1, 1}}, {3, {1, 1}}, {4, {0, 2}}, {5, {0, 2}}});
  EXPECT_EQ(trained(*data, settings(0.7, true))->getCutPoints(), (std::vector<double>{1, 3.5, 5}));
  // 0.5 reaches 0.4, so 1 is cut off at 1.5. What remains, {2, 3} and {4, 5}, has equal class
  // shares within each cluster and is not split further.
  EXPECT_EQ(trained(*data, settings(0.4, true))->getCutPoints(), (std::vector<double>{1, 1.5, 3.5, 5}));
  EXPECT_EQ(trained(*data, settings(0.95, true))->getCutPoints(), (std::vector<double>{1, 3.5, 5}));
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, OutsideDirectModeKeepsTheBestRadius) {
  auto data = counted({{1, {2, 0}}, {2, {1, 1}}, {3, {1, 1}}, {4, {0, 2}}, {5, {0, 2}}, {6, {1, 0}}});
  for (int formula = 0; formula < 4; ++formula) {
    const auto expected = TopDownReference(settings(1.0, false, formula)).train(*data);
    EXPECT_EQ(clusterValues(*trained(*data, settings(1.0, false, formula))), expected) << formula;
    // With direct mode off a coefficient below 1 changes nothing: the best partition is
    // kept all the same.
    EXPECT_EQ(clusterValues(*trained(*data, settings(0.5, false, formula))), expected) << formula;
  }
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, LearnsOnlyFromExamplesWithANominalClass) {
  // The value 2.5 has no label. Had it joined a cluster, the cut would lie at 2.25 or 2.75 instead
  // of 2.5, and the value count would be 5.
  auto with = labelledColumn({1, 2, 3, 4, 2.5, missing()}, {0, 0, 1, 1, missing(), 0});
  auto discretizer = trained(*with, Settings());
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 2.5, 4}));
  EXPECT_EQ(discretizer->getValueCount(), 4);
  auto continuousClass = makeDataSet({continuous("x"), continuous("y")}, {{1, 0.5}}, 1);
  EXPECT_EQ(errorText([&] { trained(*continuousClass, Settings()); }),
            "Error: the class of the training set is not nominal");
  // The only row has no value, so training succeeds but leaves no clusters and no cut points.
  auto empty = labelledColumn({missing()}, {0});
  auto none = trained(*empty, settings(1.0, false));
  EXPECT_TRUE(none->getClusters().empty());
  EXPECT_TRUE(none->getCutPoints().empty());
}

TEST(vekFeatDiscretizeClusteringMVDMTopDown, SameResultsAsThePlainAlgorithm) {
  // The fixed seed makes each run draw the same cases, so the round number printed on a failure is
  // enough to find the case again.
  crt::srand(77);
  for (int round = 0; round < 1500; ++round) {
    const double coefficients[] = {0.0, 0.3, 0.6, 1.0};
    const Settings s = settings(coefficients[crt::rand() % 4], crt::rand() % 2, crt::rand() % 5);
    // Up to 50 examples over 2 to 31 possible values give many repeats and ties, which is where
    // the tie rules of the two versions could differ.
    const int examples = 1 + crt::rand() % 50, spread = 2 + crt::rand() % 30, labels = 2 + crt::rand() % 3;
    std::vector<double> values, classes;
    for (int i = 0; i < examples; ++i) {
      values.push_back(crt::rand() % 20 == 0 ? missing() : crt::rand() % spread);
      classes.push_back(crt::rand() % 25 == 0 ? missing() : crt::rand() % labels);
    }
    // Four label names are passed though only 2 to 4 are drawn, so some codes may have no
    // examples.
    auto data = labelledColumn(values, classes, {"a", "b", "c", "d"});
    const auto expected = TopDownReference(s).train(*data);
    auto fast = trained(*data, s);
    ASSERT_EQ(clusterValues(*fast), expected) << round;
  }
}
