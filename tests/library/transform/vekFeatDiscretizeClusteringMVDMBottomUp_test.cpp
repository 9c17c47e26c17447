/*
 * Checks the discretizer that merges neighbouring values whose class profiles are alike, from its
 * parameter list through its creator to the trained clusters and cut points. Small columns with
 * counted labels fix the rules one by one: the initial step, the choice of the nearest pair, the
 * stopping rules, the tracking of the best radius and the cut of small clusters. The last test
 * trains random columns with random settings and demands the same result, bit for bit, as the
 * plain reference algorithm.
 */
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>

#include "factory/vekFactoryRegistry.h"
#include "runtime/CrtRandom.h"
#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeES.h"
#include "vekBottomUpReference.h"
#include "vekTransformTestData.h"

using namespace vekTest;
using Settings = FeatDiscretizeClusteringUtils::Settings;
using BottomUp = vekFeatDiscretizeClusteringMVDMBottomUp;

namespace {

const FeatDiscretizeClusteringUtils::Factory& factory() { return FeatDiscretizeClusteringUtils::Factory::instance(); }

// The creator returns a pointer to the base type, and release passes ownership on to the typed
// pointer. The static cast relies on this creator building nothing but BottomUp. Training is on
// column 0.
std::unique_ptr<BottomUp> trained(vekDataSet& data, const Settings& settings, int intervals = 0) {
  auto transform = FeatDiscretizeClusteringUtils::Creator(settings, intervals).createTrained(0, data);
  return std::unique_ptr<BottomUp>(static_cast<BottomUp*>(transform.release()));
}

// Values with the given numbers of examples per label (labels a, b, c).
std::unique_ptr<vekDataSet> counted(const std::vector<std::pair<double, std::vector<int>>>& values) {
  // A value 5 with counts {2, 1} becomes three rows: 5 with label 0 twice and 5 with label 1 once.
  // A value whose counts are all 0 leaves no row.
  std::vector<double> column, labels;
  for (const auto& [v, counts] : values)
    for (std::size_t l = 0; l < counts.size(); ++l)
      for (int i = 0; i < counts[l]; ++i) {
        column.push_back(v);
        labels.push_back(static_cast<double>(l));
      }
  return labelledColumn(column, labels);
}

std::vector<std::vector<double>> clusterValues(const BottomUp& discretizer) {
  std::vector<std::vector<double>> all;
  for (const auto& c : discretizer.getClusters()) all.emplace_back(c.values.begin(), c.values.end());
  return all;
}

// With the labels bound off, a direct pass ends when the nearest MVDM exceeds the coefficient or
// when two clusters are left. An MVDM is at most 1, so the default coefficient never stops it.
Settings merging(bool direct, double coefficient = 1.0) {
  Settings s;
  s.directMode = direct;
  s.mvdmCoefficient = coefficient;
  s.labelsBound = false;
  return s;
}

// Unlike ==, this tells 0.0 from -0.0 and accepts a NaN as equal to the same NaN.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, ParameterList) {
  // The list is read as built, so the values checked below are the ones a user starts from. Texts
  // are compared letter for letter, and the position of a choice is the number handed to the
  // settings.
  FactoryParams::ClusteringParamList list;
  ASSERT_EQ(list.getCount(), 8);
  const std::vector<std::string> names = {"Use (Ni+Ni+1) multiplier", "#(intervals) >= Labels", "mvdm coeff:",
                                          "formula:", "distance:", "Initial Clustering:", "post mtd:", "Cut Percent:"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list.getParam(i)->getName(), names[static_cast<std::size_t>(i)]);
  EXPECT_EQ(list.sizeMultiplier.getDescription(), "Should use this multiplier when calculation the nearest clusters");
  EXPECT_EQ(list.labelsBound.getDescription(), "Should we restrict the minimum");
  EXPECT_EQ(list.mvdmCoefficient.getDescription(), "Maximum MVDM distance between nearest");
  EXPECT_EQ(list.formula.getDescription(), "Classification Radius Formula");
  EXPECT_EQ(list.distance.getDescription(), "Distance Measure Formula");
  EXPECT_EQ(list.initialClustering.getDescription(), "Disretization to apply before running the algorithm");
  EXPECT_EQ(list.postMethod.getDescription(), "Post Clustering Formula");
  EXPECT_EQ(list.cutPercent.getDescription(), "Cut percent to be used");
  EXPECT_TRUE(list.sizeMultiplier.getValue());
  EXPECT_TRUE(list.labelsBound.getValue());
  EXPECT_EQ(list.mvdmCoefficient.getValue(), 1.0);
  EXPECT_EQ(list.mvdmCoefficient.getMax(), DBL_MAX);
  EXPECT_EQ(list.formula.getSelected(), 0);
  ASSERT_EQ(list.formula.getCount(), 4);
  EXPECT_EQ(list.formula.getText(1), "sum(i=1.k-1; j=i+1.k;){(Ni+Nj)*mvdm(Vi, Vj)}");
  EXPECT_EQ(list.distance.getSelected(), 3);
  ASSERT_EQ(list.distance.getCount(), 5);
  const std::vector<std::string> distances = {"Linear Only", "2 Step: 1. Linear 2. MVDM", "Linear*Mvdm",
                                              "2 Step: 1. MVDM 2. Linear", "Mvdm Only"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list.distance.getText(i), distances[static_cast<std::size_t>(i)]);
  ASSERT_EQ(list.postMethod.getCount(), 4);
  const std::vector<std::string> posts = {"None", "MVDM Cut Model", "MVDM Cut Model + algo re-run", "MVDM Cycling Cut"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.postMethod.getText(i), posts[static_cast<std::size_t>(i)]);
  EXPECT_EQ(list.postMethod.getSelected(), 0);
  EXPECT_EQ(list.cutPercent.getValue(), 100.0);
  EXPECT_EQ(list.cutPercent.getMax(), 100.0);
  // Choosing nothing is a valid state and stands for one cluster per value.
  EXPECT_TRUE(list.initialClustering.allowsNone());
  EXPECT_EQ(list.initialClustering.getChosen(), nullptr);
  EXPECT_EQ(&list.initialClustering.getGroup(), &MyPrivateFactory::Factory::instance());
  // Building another list must not add the three initial discretizers to the shared group a second
  // time.
  FactoryParams::ClusteringParamList second;
  EXPECT_EQ(MyPrivateFactory::Factory::instance().getChildren().size(), 3u);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, CreatorFromTheDefaultList) {
  // The list has its own defaults, which differ from those of a plain Settings object: formula 0
  // instead of 1, distance kind 3 instead of 2, radius mode instead of direct mode and a cut
  // percent of 100 instead of 93.
  auto creator = creatorAs<FeatDiscretizeClusteringUtils::Creator>(factory().createCreator(*factory().createDefaultParams()));
  const Settings& s = creator->getSettings();
  EXPECT_EQ(s.mvdmCoefficient, 1.0);
  EXPECT_FALSE(s.directMode);
  EXPECT_EQ(s.formula, 0);
  EXPECT_EQ(s.distanceKind, 3);
  EXPECT_TRUE(s.sizeMultiplier);
  EXPECT_TRUE(s.labelsBound);
  EXPECT_EQ(s.postMethod, 0);
  EXPECT_EQ(s.cutPercent, 100.0);
  EXPECT_EQ(s.initialKind, 0);
  EXPECT_EQ(creator->getNumberOfIntervals(), 0);
  // Not in the list: the creator defaults stay.
  EXPECT_EQ(s.foldingType, 1);
  EXPECT_EQ(s.priority, 1);
  EXPECT_FALSE(s.plainLinearDistance);
  EXPECT_EQ(s.initialValue, 3.0);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, CreatorFromAFilledList) {
  FactoryParams::ClusteringParamList list;
  list.mvdmCoefficient.set(0.5);
  list.formula.setSelected(2);
  list.distance.setSelected(1);
  list.sizeMultiplier.set(false);
  list.labelsBound.set(false);
  list.postMethod.setSelected(3);
  list.cutPercent.set(80);
  auto creator = creatorAs<FeatDiscretizeClusteringUtils::Creator>(factory().createCreator(list));
  const Settings& s = creator->getSettings();
  // The mode has no parameter of its own but follows from the coefficient: 0.5 gives direct mode,
  // while the default 1.0 gives radius mode.
  EXPECT_TRUE(s.directMode);
  EXPECT_EQ(s.mvdmCoefficient, 0.5);
  EXPECT_EQ(s.formula, 2);
  EXPECT_EQ(s.distanceKind, 1);
  EXPECT_FALSE(s.sizeMultiplier);
  EXPECT_FALSE(s.labelsBound);
  EXPECT_EQ(s.postMethod, 3);
  EXPECT_EQ(s.cutPercent, 80);
  // Converting the list must carry the changed values over, not fall back on the defaults.
  EXPECT_EQ(dynamic_cast<FactoryParams::ClusteringParamList&>(*factory().convertParams(list)).cutPercent.getValue(), 80);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, InitialClusteringChoices) {
  struct Case {
    const FactoryBase* chosen;
    int kind;
    int intervals;
  };
  const Case cases[] = {{&FeatDiscretizeESUtils::Factory::instance(), 1, 4},
                        {&FeatDiscretizeClusteringCentersUtils::Factory::instance(), 2, 0},
                        {&FeatDiscretizeELUtils::Factory::instance(), 3, 4}};
  // The chosen factory decides which kind of parameters the list then offers, so the casts below
  // find out which of the two there are to fill. The number of folds becomes the interval count.
  // The centres clustering has no such count and passes on its multiplier and criterion instead,
  // leaving the intervals at 0.
  for (const auto& c : cases) {
    FactoryParams::ClusteringParamList list;
    list.initialClustering.select(c.chosen);
    if (auto* folds = dynamic_cast<FactoryParams::ColDiscretizeList*>(list.initialClustering.getParams()))
      folds->folds.set(4);
    if (auto* centres = dynamic_cast<FactoryParams::CentersClusteringParamList*>(list.initialClustering.getParams())) {
      centres->multiplier.set(2.5);
      centres->criterion.setSelected(1);
    }
    auto creator = creatorAs<FeatDiscretizeClusteringUtils::Creator>(factory().createCreator(list));
    EXPECT_EQ(creator->getSettings().initialKind, c.kind) << c.chosen->getLongName();
    EXPECT_EQ(creator->getNumberOfIntervals(), c.intervals) << c.chosen->getLongName();
    if (c.kind == 2) {
      EXPECT_EQ(creator->getSettings().initialValue, 2.5);
      EXPECT_EQ(creator->getSettings().initialCriterion, 1);
    }
  }
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, CreatorDefaultsAndTheWholeMultiplier) {
  const Settings s;
  EXPECT_EQ(s.mvdmCoefficient, 1.0);
  EXPECT_EQ(s.formula, 1);
  EXPECT_EQ(s.distanceKind, 2);
  EXPECT_EQ(s.initialValue, 3.0);
  EXPECT_TRUE(s.labelsBound && s.directMode && s.sizeMultiplier);
  EXPECT_EQ(s.foldingType, 1);
  EXPECT_EQ(s.priority, 1);
  EXPECT_FALSE(s.plainLinearDistance);
  EXPECT_EQ(s.initialKind, 0);
  EXPECT_EQ(s.postMethod, 0);
  EXPECT_EQ(s.initialCriterion, 0);
  EXPECT_EQ(s.cutPercent, 93.0);
  // The multiplier is cut towards zero: 3.7 gives 3 and -2.5 gives -2. A plain cast to int is
  // undefined for infinity and NaN, so these have results of their own, the largest int and 0.
  for (const auto& [value, whole] : {std::pair{3.7, 3}, {-2.5, -2}, {HUGE_VAL, INT_MAX}, {NAN, 0}}) {
    Settings settings;
    settings.initialValue = value;
    EXPECT_EQ(BottomUp(FeatDiscretizeClusteringUtils::Creator(settings)).getInitialMultiplier(), whole) << value;
  }
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, FactoryRecordsAndClone) {
  EXPECT_EQ(ObjectFactory::instance().findByShortName("OCTDC"), &factory());
  EXPECT_EQ(factory().getLongName(), "Clustering MVDM Discr. (bottom-up)");
  const auto& siblings = vekColumnDiscretizerGroup::instance().getChildren();
  ASSERT_GE(siblings.size(), 2u);
  // The place among the siblings is part of what is checked, so registering another discretizer
  // ahead of this one would fail here.
  EXPECT_EQ(siblings[1], &factory());

  auto data = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 1});
  auto discretizer = trained(*data, merging(true));
  // The pairs (1, 2) and (3, 4) each share a label and merge at MVDM 0. Two clusters remain, with
  // the cut midway between 2 and 3.
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 2.5, 4}));
  std::string record;
  // The helper needs its namespace here, because the variable being declared already hides the
  // plain name.
  auto reopened = vekTest::reopened(*discretizer, &record);
  EXPECT_EQ(record, "0 < 1\t2.5\t4\t>");
  for (double v : {0.0, 2.5, 2.6, 9.0}) EXPECT_EQ(reopened->transformValue(v), discretizer->transformValue(v));
  auto copy = discretizer->clone();
  EXPECT_EQ(copy->getKey(), 0);
  EXPECT_EQ(copy->transformValue(3), 1);
  EXPECT_EQ(static_cast<BottomUp&>(*copy).getSettings().cutPercent, 93.0);
  EXPECT_EQ(discretizer->getCreator().getSettings().formula, 1);

  auto out = textStream();
  factory().writeCreator(out, discretizer->getCreator());
  // The creator writes no text, so reading one must work although the stream goes straight on with
  // something else.
  EXPECT_EQ(out.str(), "");
  auto in = textStream("next");
  auto read = factory().readCreator(in);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(&read->getFactory(), &factory());
}

// Three values, two examples each: the pairs (1, 2) and (2, 3) are equally far apart and
// of equal size, so their linear distances are equal; their MVDMs are 0.5 and 0.
TEST(vekFeatDiscretizeClusteringMVDMBottomUp, TieRulesOfTheDistanceKinds) {
  auto data = counted({{1, {2, 0}}, {2, {1, 1}}, {3, {1, 1}}});
  struct Case {
    int kind;
    int priority;
    std::vector<std::vector<double>> clusters;
  };
  const Case cases[] = {
      {0, 1, {{1, 2}, {3}}},  // linear only: the earlier pair
      {1, 1, {{1}, {2, 3}}},  // linear, then the smaller MVDM
      {3, 1, {{1}, {2, 3}}},  // MVDM
      {4, 1, {{1}, {2, 3}}},  // MVDM
  };
  for (const auto& c : cases) {
    // One merge takes three clusters to two, where the pass ends, so each result shows directly
    // which pair was taken as nearest.
    Settings s = merging(true);
    s.distanceKind = c.kind;
    s.priority = c.priority;
    // Both linear distances are 1 * 2 * 2 / 16 = 0.25. Kind 1 then compares 4 * 0.5 = 2 with 4 * 0
    // = 0 and takes the second pair. Kind 0 has no second criterion and stays with the first.
    s.sizeMultiplier = false;
    EXPECT_EQ(clusterValues(*trained(*data, s)), c.clusters) << c.kind;
  }
}

// Equal MVDMs and equal products under kind 3: the smaller (nA + nB) * linear decides.
TEST(vekFeatDiscretizeClusteringMVDMBottomUp, MvdmTiesFallBackOnTheLinearDistance) {
  auto data = counted({{1, {1, 1}}, {5, {1, 1}}, {6, {1, 1}}});
  // All profiles are even, so each product is 0. Kind 3 compares 4 * 1 = 4 for the pair (1, 5)
  // with 4 * 0.25 = 1 for (5, 6). Kind 4 does not look at the gap and keeps the earlier pair.
  for (const auto& [kind, clusters] : {std::pair{3, std::vector<std::vector<double>>{{1}, {5, 6}}},
                                       {4, std::vector<std::vector<double>>{{1, 5}, {6}}}}) {
    Settings s = merging(true);
    s.distanceKind = kind;
    EXPECT_EQ(clusterValues(*trained(*data, s)), clusters) << kind;
  }
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, DirectModeStopsAboveTheCoefficient) {
  // Neighbour MVDMs 0, 0.5 and 1 between four pure or even values.
  auto data = counted({{1, {2, 0}}, {2, {2, 0}}, {3, {1, 1}}, {4, {0, 2}}, {5, {0, 2}}});
  Settings s = merging(true, 0.5);
  s.distanceKind = 4;
  // The two pairs at MVDM 0 merge first. The value 3 is then 0.5 from both sides, with six
  // examples in either pair, so the left one wins. A distance equal to the coefficient does not
  // stop the merging.
  EXPECT_EQ(clusterValues(*trained(*data, s)), (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5}}));
  s.mvdmCoefficient = 0.2;
  // After the two merges at 0 the nearest distance is 0.5, above 0.2, and the 3 stays alone.
  EXPECT_EQ(clusterValues(*trained(*data, s)), (std::vector<std::vector<double>>{{1, 2}, {3}, {4, 5}}));
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, LabelsBoundStopsAtTheNumberOfLabels) {
  auto data = counted({{1, {1, 0, 0}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {0, 1, 0}}, {5, {0, 0, 1}}, {6, {0, 0, 1}}});
  // A coefficient of 2 can't be exceeded by an MVDM. This leaves the labels bound, and without it
  // the floor of two clusters, as the reason to stop.
  Settings s = merging(true, 2.0);
  s.labelsBound = true;
  EXPECT_EQ(trained(*data, s)->getClusters().size(), 3u);
  s.labelsBound = false;
  EXPECT_EQ(trained(*data, s)->getClusters().size(), 2u);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, RadiusTrackingKeepsTheBestPartitionWithItsCounts) {
  // Two pure runs: merging within them raises the radius, merging across lowers it.
  auto data = counted({{1, {1, 0}}, {2, {2, 0}}, {3, {1, 0}}, {10, {0, 3}}, {11, {0, 1}}, {12, {0, 2}}});
  Settings s = merging(false);
  // Formula 0 is the mean MVDM over all pairs. Six single values have 9 of 15 pairs at distance 1,
  // a radius of 0.6, while the two pure runs have one pair at distance 1, a radius of 1.
  s.formula = 0;
  auto discretizer = trained(*data, s);
  EXPECT_EQ(clusterValues(*discretizer), (std::vector<std::vector<double>>{{1, 2, 3}, {10, 11, 12}}));
  const auto& low = discretizer->getClusters().front();
  const auto& high = discretizer->getClusters().back();
  EXPECT_EQ(low.count, 4);
  EXPECT_DOUBLE_EQ(low.mean, 2.0);
  EXPECT_EQ(high.count, 6);
  // The mean is weighted by the examples: 3 * 10 + 1 * 11 + 2 * 12 = 65 over 6.
  EXPECT_DOUBLE_EQ(high.mean, (30 + 11 + 24) / 6.0);
  // The vectors have a place for each of the three labels of the class feature, even for the one
  // that does not occur here.
  EXPECT_EQ(discretizer->getClassCounts().at(low.centre), (std::vector<int>{4, 0, 0}));
  EXPECT_EQ(discretizer->getClassCounts().at(high.centre), (std::vector<int>{0, 6, 0}));
  // Merging must remove the entry of the absorbed centre, or stale counts would stay beside the
  // two clusters.
  EXPECT_EQ(discretizer->getClassCounts().size(), 2u);
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 6.5, 12}));
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, OneDistinctValueIsOneInterval) {
  auto data = labelledColumn({7, 7, 7}, {0, 1, 0});
  auto discretizer = trained(*data, merging(false));
  // A single cluster has no neighbour to merge with, and its lower and upper edges are the same
  // value.
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{7, 7}));
  EXPECT_EQ(discretizer->transformColumn(*data, 0), 1);
  EXPECT_EQ(codeTexts(*data, 0), std::vector<std::string>{"(7,7]"});
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, CutRemovesTheSmallestClustersBeyondThePercent) {
  // The folding type that merges nothing keeps one cluster per value: sizes 50, 30, 15, 5.
  auto data = counted({{1, {50, 0}}, {2, {0, 30}}, {3, {15, 0}}, {4, {0, 5}}});
  Settings s;
  s.foldingType = 0;
  s.postMethod = 1;
  // Visited by size, the clusters have 0, 50, 80 and 95 examples before them. Just the last figure
  // exceeds 93 percent of 100, so the cluster of five goes and the top cut point falls from 4 to
  // 3.
  s.cutPercent = 93;
  auto discretizer = trained(*data, s);
  EXPECT_EQ(clusterValues(*discretizer), (std::vector<std::vector<double>>{{1}, {2}, {3}}));
  EXPECT_EQ(discretizer->getClassCounts().count(4), 0u);
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 1.5, 2.5, 3}));
  s.cutPercent = 100;
  // At 100 percent the threshold is the whole column, which the examples before a cluster can't
  // exceed.
  EXPECT_EQ(trained(*data, s)->getClusters().size(), 4u);
  // Among equal sizes the higher values are visited first, so the lower one goes.
  auto even = counted({{1, {5, 0}}, {2, {0, 5}}});
  // The threshold is 40 percent of 10, that is 4. Value 2 has nothing before it and stays; value 1
  // has 5 before it and goes.
  s.cutPercent = 40;
  EXPECT_EQ(clusterValues(*trained(*even, s)), (std::vector<std::vector<double>>{{2}}));
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, PostMethodsRunAgainInDirectMode) {
  auto data = counted({{1, {4, 0}}, {2, {3, 1}}, {3, {0, 1}}, {4, {1, 3}}, {5, {0, 6}}, {6, {5, 0}}});
  Settings s = merging(false);
  s.formula = 0;
  // The column has 24 examples, so the threshold is 21.6 rounded down to 21.
  s.cutPercent = 90;
  s.postMethod = 1;
  const auto cutOnly = trained(*data, s)->getClusters().size();
  s.postMethod = 2;
  // With coefficient 1 no MVDM exceeds it: the re-run merges down to two clusters.
  EXPECT_EQ(trained(*data, s)->getClusters().size(), 2u);
  // The re-run can only merge, so it ends at exactly two clusters just if the cut left at least
  // that many.
  EXPECT_GE(cutOnly, 2u);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, EqualFrequencyInitialStep) {
  auto data = labelledColumn({1, 2, 3, 4}, {0, 1, 0, 1});
  Settings s;
  s.initialKind = 1;
  // Folding type 0 leaves the initial clusters unmerged, so the result shows the first step alone.
  s.foldingType = 0;
  auto discretizer = trained(*data, s, 2);
  // Four examples in two intervals give a target of two each. The second value fits the first
  // interval and the third would exceed it.
  EXPECT_EQ(clusterValues(*discretizer), (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));
  EXPECT_EQ(discretizer->getClassCounts().at(1), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(discretizer->getClusters().front().count, 2);
  EXPECT_EQ(discretizer->getClusters().front().mean, 1.5);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, EqualWidthInitialStep) {
  auto data = labelledColumn({0, 1, 4, 9, 10}, {0, 1, 0, 1, 1});
  Settings s;
  s.initialKind = 3;
  s.foldingType = 0;
  // The range 0 to 10 gives bins of width 5. The 4 falls in the first, and 10, which is the upper
  // edge, is counted in the last bin rather than in a third one.
  EXPECT_EQ(clusterValues(*trained(*data, s, 2)), (std::vector<std::vector<double>>{{0, 1, 4}, {9, 10}}));
  // Counts outside one to the number of distinct values are held within it.
  EXPECT_EQ(trained(*data, s, 0)->getClusters().size(), 1u);
  EXPECT_EQ(trained(*data, s, -5)->getClusters().size(), 1u);
  // 99 is held to the five distinct values, giving width 2. The slots for 2 to 4 and for 6 to 8
  // stay empty and are dropped, so three clusters remain of five bins.
  EXPECT_EQ(clusterValues(*trained(*data, s, 99)), (std::vector<std::vector<double>>{{0, 1}, {4}, {9, 10}}));
  // A one-valued column has no width: one bin.
  auto flat = labelledColumn({3, 3}, {0, 1});
  auto one = trained(*flat, s, 4);
  EXPECT_EQ(one->getCutPoints(), (std::vector<double>{3, 3}));
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, ClusteringCentresInitialStep) {
  auto data = labelledColumn({1, 2, 3, 10, 11, 12, missing()}, {0, 0, 1, 1, 1, 0, 0});
  Settings s;
  s.initialKind = 2;
  // The discretizer uses the whole multiplier 3. With an average gap of 2.2 the limit is 6.6, and
  // merging ends at the centres 2 and 11, which are 9 apart.
  s.initialValue = 3.9;
  s.foldingType = 0;
  auto discretizer = trained(*data, s);
  EXPECT_EQ(clusterValues(*discretizer), (std::vector<std::vector<double>>{{1, 2, 3}, {10, 11, 12}}));
  // The class counts must be gathered for the clusters that the other discretizer returns: labels
  // 0, 0, 1 for the values 1, 2, 3. The missing value adds nothing, although it has a class.
  EXPECT_EQ(discretizer->getClassCounts().at(1), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(discretizer->getClassCounts().at(10), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(discretizer->getClassCounts().size(), 2u);
  EXPECT_EQ(discretizer->getClusters().back().count, 3);
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, ExamplesWithoutAClassAreLeftOut) {
  // Kind 2 hands the first step to another discretizer, which must not see the example without a
  // class either: the 2.5 would be a seventh distinct value and would lower the average gap from
  // 1.
  for (int kind : {0, 2}) {
    Settings s = merging(false);
    s.initialKind = kind;
    auto with = labelledColumn({1, 2, 3, 4, 5, 6, 2.5}, {0, 0, 1, 1, 0, 1, missing()});
    auto without = labelledColumn({1, 2, 3, 4, 5, 6}, {0, 0, 1, 1, 0, 1});
    auto a = trained(*with, s), b = trained(*without, s);
    EXPECT_EQ(a->getCutPoints(), b->getCutPoints()) << kind;
    EXPECT_EQ(a->getValueCount(), 6) << kind;
    // Just the labels that occur are counted here, two of the three codes the class feature has.
    EXPECT_EQ(a->getLabelCounts().size(), 2u) << kind;
  }
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, RefusesAClassThatIsNotNominal) {
  auto continuousClass = makeDataSet({continuous("x"), continuous("y")}, {{1, 0.5}, {2, 1.5}}, 1);
  // The counts are indexed by the class code, so a continuous class is refused. A data set with no
  // class at all fails with a different message.
  EXPECT_EQ(errorText([&] { trained(*continuousClass, Settings()); }),
            "Error: the class of the training set is not nominal");
  auto noClass = valuesColumn({1, 2});
  EXPECT_EQ(errorText([&] { trained(*noClass, Settings()); }), "Error: training is set not calibrated");
}

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, AnEmptyColumnGivesNoIntervalsAndKeepsItsType) {
  auto data = labelledColumn({missing(), missing()}, {0, 1});
  // The same data set serves all four kinds. This works because transformColumn leaves the column
  // continuous when there are no intervals. Three intervals are asked for, and with no known value
  // none can be made.
  for (int kind : {0, 1, 2, 3}) {
    Settings s;
    s.initialKind = kind;
    auto discretizer = trained(*data, s, 3);
    EXPECT_TRUE(discretizer->getClusters().empty()) << kind;
    EXPECT_TRUE(discretizer->getCutPoints().empty()) << kind;
    EXPECT_EQ(discretizer->transformColumn(*data, 0), 0);
    EXPECT_TRUE(data->getFeatures().getFeature(0)->isContinuous());
  }
}

// Formula 2 takes a partition whose nearest pair has MVDM 0 as infinitely good; the best
// radius then drops to -1, so every later partition counts as better still and the pass
// ends on its last partition.
TEST(vekFeatDiscretizeClusteringMVDMBottomUp, FormulaTwoTakesAZeroMvdmPairAsBest) {
  auto data = counted({{1, {3, 0}}, {2, {0, 3}}, {3, {3, 0}}, {4, {0, 3}}, {5, {1, 1}}, {6, {1, 1}}});
  Settings s = merging(false);
  s.distanceKind = 0;
  // Linear merging joins 5 with 6, then 1 with 2, then 3 with 4. Each of the three clusters is
  // then half one label and half the other, so the nearest pair has MVDM 0 and the pass runs on to
  // two clusters.
  s.formula = 2;
  auto withZero = trained(*data, s);
  BottomUpReference reference(s, 0);
  reference.train(*data, 0);
  EXPECT_EQ(withZero->getCutPoints(), reference.cutPoints);
  EXPECT_EQ(withZero->getClusters().size(), 2u);
  // Formula 0 starts at a radius of 8 / 15 and reaches its highest, 0.6, after the first merge. It
  // falls to 0.5 and then 0, so the partition into five clusters is kept.
  s.formula = 0;
  EXPECT_GT(trained(*data, s)->getClusters().size(), 2u);
}

namespace {

Settings randomSettings() {
  Settings s;
  // Each field takes its draws in a fixed order, so a draw added or moved here changes all later
  // rounds. Formula 4 is outside the four listed ones and is tried as well.
  s.formula = crt::rand() % 5;
  s.distanceKind = crt::rand() % 5;
  s.priority = crt::rand() % 2;
  s.sizeMultiplier = crt::rand() % 2;
  s.plainLinearDistance = crt::rand() % 4 == 0;
  s.labelsBound = crt::rand() % 3 == 0;
  s.directMode = crt::rand() % 2;
  const double coefficients[] = {0.0, 0.3, 0.5, 1.0};
  s.mvdmCoefficient = coefficients[crt::rand() % 4];
  s.postMethod = crt::rand() % 4;
  const double percents[] = {50, 80, 93, 100};
  s.cutPercent = percents[crt::rand() % 4];
  // Kind 2 is left out because the reference does not know it. One cluster per value stands twice
  // and is drawn half of the time.
  const int kinds[] = {0, 0, 1, 3};
  s.initialKind = kinds[crt::rand() % 4];
  return s;
}

std::unique_ptr<vekDataSet> randomColumn() {
  // This gives 1 to 60 examples, 2 to 41 possible values and 2 to 4 labels in use.
  const int examples = 1 + crt::rand() % 60, spread = 2 + crt::rand() % 40, labels = 2 + crt::rand() % 3;
  std::vector<double> values, classes;
  for (int i = 0; i < examples; ++i) {
    // The remainder is taken before the multiplication, so values are multiples of 0.5 and repeat
    // often. About one in twenty is missing, and a short column may have no known value at all.
    values.push_back(crt::rand() % 20 == 0 ? missing() : crt::rand() % spread * 0.5);
    classes.push_back(crt::rand() % 25 == 0 ? missing() : crt::rand() % labels);
  }
  // The class feature has four codes in each round, even if fewer are drawn, so the labels bound
  // can lie above the number of labels that occur.
  return labelledColumn(values, classes, {"a", "b", "c", "d"});
}

}  // namespace

TEST(vekFeatDiscretizeClusteringMVDMBottomUp, SameResultsAsThePlainAlgorithm) {
  // The fixed seed makes the rounds repeatable, and the round number in a failure message says
  // which one to look at.
  crt::srand(2024);
  for (int round = 0; round < 3000; ++round) {
    const Settings s = randomSettings();
    // Interval counts run from 0 to 7, so some lie below one or above the number of distinct
    // values and have to be held within that range.
    const int intervals = crt::rand() % 8;
    auto data = randomColumn();
    auto fast = trained(*data, s, intervals);
    BottomUpReference reference(s, intervals);
    reference.train(*data, 0);
    // The sizes are asserted before the elements, as the loop indexes both lists by the
    // reference's length. An ASSERT ends the test at the first difference.
    ASSERT_EQ(fast->getCutPoints().size(), reference.cutPoints.size()) << round;
    for (std::size_t i = 0; i < reference.cutPoints.size(); ++i)
      ASSERT_TRUE(sameBits(fast->getCutPoints()[i], reference.cutPoints[i])) << round;
    ASSERT_EQ(fast->getClusters().size(), reference.clusters.size()) << round;
    auto expected = reference.clusters.begin();
    for (const auto& c : fast->getClusters()) {
      ASSERT_EQ(c.values, expected->values) << round;
      ASSERT_EQ(c.count, expected->count) << round;
      ASSERT_TRUE(sameBits(c.mean, expected->mean)) << round;
      // These distances are not always fresh: after a radius pass that returns to its starting
      // partition, the reference holds those from before the pass, and the library must match them
      // too.
      ASSERT_TRUE(sameBits(c.neighbourDistance, expected->neighbourDistance)) << round;
      ASSERT_TRUE(sameBits(c.low, expected->low) && sameBits(c.high, expected->high)) << round;
      ASSERT_EQ(c.centre, expected->centre) << round;
      ASSERT_EQ(c.id, expected->id) << round;
      ++expected;
    }
    // With both ends given, std::equal also fails when one map has more entries, which would
    // reveal counts left behind by a merge or a cut.
    ASSERT_TRUE(std::equal(fast->getClassCounts().begin(), fast->getClassCounts().end(),
                           reference.classCounts.begin(), reference.classCounts.end()))
        << round;
  }
}
