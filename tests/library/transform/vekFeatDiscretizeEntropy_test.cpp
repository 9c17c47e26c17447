/*
 * Checks the entropy discretizer, which cuts a labelled column where the class labels separate
 * best, on worked examples and against a slow reference on random columns. Kind 0 cuts only where
 * the criterion accepts it, kind 1 also forces the first cut, and kind 2 repeats the pass with
 * further forced cuts while there are fewer intervals than labels. Cut points include the lowest
 * and highest learned value, so n intervals have n + 1 of them. Both random tests seed the
 * generator first, which makes a failing round repeatable.
 */
#include "transform/vekFeatDiscretizeEntropy.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <list>

#include "factory/vekFactoryRegistry.h"
#include "runtime/CrtRandom.h"
#include "vekTransformTestData.h"

using namespace vekTest;
using Entropy = vekFeatDiscretizeEntropy;

namespace {

const FeatDiscretizeEntropyUtils::Factory& factory() { return FeatDiscretizeEntropyUtils::Factory::instance(); }

// Hands ownership over from the general pointer to one of the concrete type. The static_cast is
// unchecked and relies on this creator making this discretizer.
std::unique_ptr<Entropy> trained(vekDataSet& data, int kind) {
  auto transform = FeatDiscretizeEntropyUtils::Creator(kind).createTrained(0, data);
  return std::unique_ptr<Entropy>(static_cast<Entropy*>(transform.release()));
}

// The entropy cutting written the plain way: clusters are lists of values whose class
// counts are summed afresh from the per-value counts at every evaluation.
class EntropyReference {
 public:
  explicit EntropyReference(int kind) : kind_(kind) {}

  // Expects the value in column 0 and a nominal class in column 1. Clusters wait in work, move to
  // done once no cut is accepted, and the borders between finished clusters become the cut points.
  // The value counts are not cleared at the start, so use a fresh object for each data set.
  std::vector<double> train(const vekDataSet& data) {
    labels_ = data.getFeatures().getClassFeature()->getCodeCount();
    for (const auto& item : data.items()) {
      if (vekValue::isMissing(item.sample[0]) || vekValue::isMissing(item.sample[1])) continue;
      auto& c = counts_[item.sample[0]];
      c.resize(static_cast<std::size_t>(labels_));
      ++c[static_cast<std::size_t>(item.sample[1])];
    }
    // Without this return the code below would take the front of an empty value list.
    if (counts_.empty()) return {};
    struct Cluster {
      std::vector<double> values;
      int id;
    };
    std::list<Cluster> work(1), done;
    for (const auto& entry : counts_) work.front().values.push_back(entry.first);
    work.front().id = 0;
    // Ids start at 0, so -1 matches no cluster.
    int ids = 1, target = -1, candidate = -1;
    bool force = kind_ != 0, split = false;
    double best = DBL_MAX;
    for (;;) {
      while (!work.empty()) {
        Cluster c = work.front();
        work.pop_front();
        // Clearing target matters because the upper part of a cut keeps its id: it would otherwise
        // be forced again in the same pass.
        if (c.id == target) {
          force = true;
          target = -1;
        }
        double score = DBL_MAX;
        const std::size_t at = evaluate(c.values, force, score);
        // A force lasts for one evaluation. For kinds 1 and 2 the first one is spent on the whole
        // column; the parts must then satisfy the criterion.
        force = false;
        if (at > 0) {
          // The lower part is pushed last and so handled first. Clusters therefore reach done in
          // ascending order, which the midpoints computed at the end depend on.
          Cluster lower{{c.values.begin(), c.values.begin() + static_cast<std::ptrdiff_t>(at)}, ids++};
          c.values.erase(c.values.begin(), c.values.begin() + static_cast<std::ptrdiff_t>(at));
          work.push_front(c);
          work.push_front(lower);
          split = true;
        } else {
          done.push_back(c);
          // The uncut cluster with the least weighted entropy becomes the one to force next, the
          // earlier one on a tie. A cluster with a single value keeps the score DBL_MAX and cannot
          // win this strict comparison.
          if (score < best) {
            best = score;
            candidate = c.id;
          }
        }
      }
      // A pass without a split ends the loop even when labels outnumber intervals. Repeating it
      // would change nothing, and kind 2 would run forever on clusters holding one label each.
      if (kind_ != 2 || !split || static_cast<int>(done.size()) >= labels_) break;
      work = done;
      done.clear();
      target = candidate;
      best = DBL_MAX;
      split = false;
    }
    std::vector<double> cuts{done.front().values.front()};
    // Both iterators advance together, a to the old b. With a single cluster b is the end at once,
    // leaving just the two outer points.
    for (auto a = done.begin(), b = std::next(a); b != done.end(); a = b++)
      cuts.push_back((a->values.back() + b->values.front()) / 2);
    cuts.push_back(done.back().values.back());
    return cuts;
  }

 private:
  // Sums the class counts of the values at positions from up to but excluding to, and returns them
  // with their total.
  std::pair<std::vector<int>, int> group(const std::vector<double>& values, std::size_t from, std::size_t to) {
    std::vector<int> c(static_cast<std::size_t>(labels_), 0);
    int n = 0;
    for (std::size_t i = from; i < to; ++i)
      for (std::size_t l = 0; l < c.size(); ++l) {
        c[l] += counts_[values[i]][l];
        n += counts_[values[i]][l];
      }
    return {c, n};
  }

  // Entropy in bits. Absent labels are skipped because 0 * log2(0) is not a number, and
  // subtracting from 0.0 yields a plain zero for a pure group where negation would give -0.
  static double ent(const std::vector<int>& c, int n) {
    double sum = 0;
    for (int x : c)
      if (x > 0) sum += static_cast<double>(x) / n * std::log2(static_cast<double>(x) / n);
    return 0.0 - sum;
  }

  static int present(const std::vector<int>& c) { return static_cast<int>(std::count_if(c.begin(), c.end(), [](int x) { return x > 0; })); }

  // The position of the accepted cut, 0 for none.
  std::size_t evaluate(const std::vector<double>& values, bool force, double& score) {
    // Leaves score untouched, which the choice of the next forced cluster relies on.
    if (values.size() < 2) return 0;
    const auto [all, n] = group(values, 0, values.size());
    std::size_t at = 0;
    std::vector<int> lower, upper;
    int lowerSize = 0, upperSize = 0;
    for (std::size_t j = 1; j < values.size(); ++j) {
      const auto [l, nL] = group(values, 0, j);
      const auto [u, nU] = group(values, j, values.size());
      // Entropy of the two sides, weighted by their numbers of examples; the lowest value marks
      // the best cut.
      const double e = (nL * ent(l, nL) + nU * ent(u, nU)) / n;
      // Equal up to rounding is a tie, which the earlier cut wins.
      if (j == 1 || e < score - 1e-12 * std::max(score, 1.0)) {
        score = e;
        at = j;
        lower = l;
        upper = u;
        lowerSize = nL;
        upperSize = nU;
      }
    }
    const int k = present(all);
    // The minimum description length criterion: the entropy gained must at least pay for
    // describing the cut. At least two distinct values are present here, so n - 1 is at least 1
    // and the logarithm is defined.
    const double threshold = std::log2(n - 1.0) / n + (std::log2(std::pow(3.0, k) - 2) -
                                                       (k * ent(all, n) - present(lower) * ent(lower, lowerSize) -
                                                        present(upper) * ent(upper, upperSize))) /
                                                          n;
    // The label count vetoes even a forced cut, so a cluster with one class stays whole.
    const bool cut = (ent(all, n) - score >= threshold || force) && k != 1;
    return cut ? at : 0;
  }

  int kind_;
  int labels_ = 0;
  // Class counts by value, in ascending order. Equal values share an entry, which is why no cut
  // can fall between them.
  std::map<double, std::vector<int>> counts_;
};

}  // namespace

TEST(vekFeatDiscretizeEntropy, ParameterListAndCreator) {
  FactoryParams::EntropyParamList list;
  ASSERT_EQ(list.getCount(), 1);
  EXPECT_EQ(list.kind.getName(), "Kind: ");
  EXPECT_EQ(list.kind.getDescription(), "Entropy Discretization Kind");
  EXPECT_EQ(list.kind.getSelected(), 1);
  ASSERT_EQ(list.kind.getCount(), 3);
  EXPECT_EQ(list.kind.getText(0), "Original");
  EXPECT_EQ(list.kind.getText(1), "Cut At Least At Two");
  EXPECT_EQ(list.kind.getText(2), "Cut At Least At #(CLASSES)");
  list.kind.setSelected(2);
  auto creator = creatorAs<FeatDiscretizeEntropyUtils::Creator>(factory().createCreator(list));
  EXPECT_EQ(creator->getKind(), 2);
  // The number of intervals is not set in advance; it follows from the data.
  EXPECT_EQ(creator->getNumberOfIntervals(), 0);
  EXPECT_EQ(FeatDiscretizeEntropyUtils::Creator().getKind(), 1);
  EXPECT_EQ(dynamic_cast<FactoryParams::EntropyParamList&>(*factory().convertParams(FactoryParams::List())).kind.getSelected(), 1);
}

TEST(vekFeatDiscretizeEntropy, FactoryRecordsAndClone) {
  EXPECT_EQ(ObjectFactory::instance().findByShortName("OCTDE"), &factory());
  EXPECT_EQ(factory().getLongName(), "Entropy Discritezation");
  const auto& siblings = vekColumnDiscretizerGroup::instance().getChildren();
  ASSERT_EQ(siblings.size(), 6u);
  // The group lists its members in a fixed order, so adding a discretizer or reordering them
  // changes this expectation.
  const std::vector<std::string> order = {"Clustering Centers Discr. ", "Clustering MVDM Discr. (bottom-up)",
                                          "Equal Width Binning", "Equal Frequency Binning",
                                          "Clustering MVDM Discr. (top-down)", "Entropy Discritezation"};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(siblings[i]->getLongName(), order[i]);
  auto data = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 1});
  auto discretizer = trained(*data, 2);
  std::string record;
  // The qualification is needed: inside its own initializer the new variable already hides the
  // function of the same name.
  auto reopened = vekTest::reopened(*discretizer, &record);
  EXPECT_EQ(record, "0 < 1\t2.5\t4\t>");
  EXPECT_EQ(reopened->transformValue(2.6), 1);
  auto copy = discretizer->clone();
  EXPECT_EQ(copy->transformValue(2), 0);
  // The clone keeps the cut points but has the default kind 1, not the 2 it was copied from.
  EXPECT_EQ(static_cast<Entropy&>(*copy).getKind(), 1);
  auto out = textStream();
  factory().writeCreator(out, discretizer->getCreator());
  // The kind is not written. An empty text is therefore a complete creator record, and reading one
  // back succeeds.
  EXPECT_EQ(out.str(), "");
  auto in = textStream("");
  ASSERT_NE(factory().readCreator(in), nullptr);
}

// Labels a b c c a a b c: reversed with a and c swapped they read the same, so the cuts
// after the second and the sixth value have mirror-image counts and equal entropy; summed
// in another order, the later one's comes out one bit lower.
TEST(vekFeatDiscretizeEntropy, EqualEntropiesGoToTheEarliestCut) {
  auto data = labelledColumn({1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 2, 0, 0, 1, 2});
  // The forced cut falls at 2.5. Its lower part has one example of each of two labels: the gain 1
  // exceeds the threshold (log2(7) - 2) / 2 = 0.40, so 1.5 is cut as well.
  EXPECT_EQ(trained(*data, 1)->getCutPoints(), (std::vector<double>{1, 1.5, 2.5, 8}));
}

TEST(vekFeatDiscretizeEntropy, CutsWhereTheCriterionAcceptsIt) {
  // Four examples split into two pure halves: the entropy falls from 1 to 0, and that gain of 1
  // exceeds 0.598, so the column below is cut without force.
  EXPECT_NEAR(Entropy::threshold(4, 2, 1.0, 1, 0.0, 1, 0.0), (std::log2(3) + std::log2(7) - 2) / 4, 1e-15);
  EXPECT_NEAR(Entropy::threshold(4, 2, 1.0, 1, 0.0, 1, 0.0), 0.598, 1e-3);
  EXPECT_EQ(Entropy::entropy({1, 1}, 2), 1.0);
  EXPECT_EQ(Entropy::entropy({3, 0}, 3), 0.0);
  auto data = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 1});
  auto discretizer = trained(*data, 0);
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 2.5, 4}));
  EXPECT_EQ(discretizer->transformColumn(*data, 0), 2);
  EXPECT_EQ(codeTexts(*data, 0), (std::vector<std::string>{"(1,2.5]", "(2.5,4]"}));
  ASSERT_EQ(discretizer->getClusters().size(), 2u);
  EXPECT_EQ(discretizer->getClusters().front().count, 2);
  // The counts have a slot for each class code, including the third, which does not occur in this
  // column.
  EXPECT_EQ(discretizer->getClassCounts().at(3), (std::vector<int>{0, 1, 0}));
}

TEST(vekFeatDiscretizeEntropy, OneClassIsNeverCut) {
  auto data = labelledColumn({1, 2, 3}, {2, 2, 2});
  for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(trained(*data, kind)->getCutPoints(), (std::vector<double>{1, 3})) << kind;
}

TEST(vekFeatDiscretizeEntropy, ForcedFirstCut) {
  // Too few examples for the criterion to accept the best cut (between 2 and 3).
  auto data = labelledColumn({1, 2, 3, 4, 5}, {0, 0, 1, 0, 1});
  // The best cut lowers the entropy from 0.971 to 0.551. That gain of 0.42 stays below the
  // threshold of about 0.94, so kind 0 leaves the column whole.
  EXPECT_EQ(trained(*data, 0)->getCutPoints(), (std::vector<double>{1, 5}));
  EXPECT_EQ(trained(*data, 1)->getCutPoints(), (std::vector<double>{1, 2.5, 5}));
  // The parts of a forced cut are cut again when the criterion accepts it.
  auto again = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 0});
  EXPECT_EQ(trained(*again, 0)->getCutPoints(), (std::vector<double>{1, 4}));
  // After the forced cut at 2.5 the values 3 and 4 carry different labels. Parting them gains 1
  // against a threshold of 0.40, which adds 3.5 without force.
  EXPECT_EQ(trained(*again, 1)->getCutPoints(), (std::vector<double>{1, 2.5, 3.5, 4}));
}

TEST(vekFeatDiscretizeEntropy, KindTwoCutsUntilThereAreAsManyIntervalsAsLabels) {
  // The recursive pass leaves two intervals for three labels; the next pass forces the cut
  // of the final run with the least entropy, {1 .. 6}, which splits as 1 .. 3 | 4 .. 6.
  auto data = labelledColumn({1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 1, 0, 1, 2});
  EXPECT_EQ(trained(*data, 1)->getCutPoints(), (std::vector<double>{1, 6.5, 7}));
  EXPECT_EQ(trained(*data, 2)->getCutPoints(), (std::vector<double>{1, 3.5, 6.5, 7}));
  // It stops earlier when the run it would force holds one label only.
  auto pure = labelledColumn({1, 2, 3, 4}, {0, 0, 1, 1});
  // The class has three codes, so two intervals are too few and another pass starts. Its forced
  // cluster is pure, nothing splits, and the loop ends.
  EXPECT_EQ(trained(*pure, 2)->getCutPoints(), (std::vector<double>{1, 2.5, 4}));
}

TEST(vekFeatDiscretizeEntropy, CutsFallOnlyBetweenDistinctValues) {
  // Six examples but two distinct values, so 1.5 is the single possible cut.
  auto data = labelledColumn({1, 1, 1, 2, 2, 2}, {0, 0, 1, 1, 1, 0});
  auto discretizer = trained(*data, 1);
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 1.5, 2}));
}

TEST(vekFeatDiscretizeEntropy, WithoutCutPointsEveryValueIsIntervalZero) {
  auto discretizer = FeatDiscretizeEntropyUtils::Creator().create();
  auto in = textStream("0 < >");
  factory().readState(in, *discretizer);
  EXPECT_EQ(discretizer->transformValue(17), 0);
  EXPECT_TRUE(vekValue::isMissing(discretizer->transformValue(missing())));
  auto empty = labelledColumn({missing(), missing()}, {0, 1});
  auto none = trained(*empty, 2);
  EXPECT_TRUE(none->getCutPoints().empty());
  EXPECT_TRUE(none->getClusters().empty());
  // Zero intervals leave the column as it was, and the feature stays continuous.
  EXPECT_EQ(none->transformColumn(*empty, 0), 0);
  EXPECT_TRUE(empty->getFeatures().getFeature(0)->isContinuous());
}

TEST(vekFeatDiscretizeEntropy, LearnsOnlyFromExamplesWithANominalClass) {
  // The example at 2.7 has no class. If it counted, the value table would hold five entries
  // instead of four.
  auto data = labelledColumn({1, 2, 3, 4, 2.7}, {0, 0, 1, 1, missing()});
  auto discretizer = trained(*data, 0);
  EXPECT_EQ(discretizer->getCutPoints(), (std::vector<double>{1, 2.5, 4}));
  EXPECT_EQ(discretizer->getValueCounts().size(), 4u);
  EXPECT_EQ(discretizer->getLabelCounts().size(), 2u);
  auto continuousClass = makeDataSet({continuous("x"), continuous("y")}, {{1, 0.5}}, 1);
  EXPECT_EQ(errorText([&] { trained(*continuousClass, 1); }), "Error: the class of the training set is not nominal");
  discretizer->reset();
  EXPECT_TRUE(discretizer->getCutPoints().empty());
  EXPECT_TRUE(discretizer->getClassCounts().empty());
  EXPECT_TRUE(discretizer->getClusters().empty());
}

TEST(vekFeatDiscretizeEntropy, SameResultsAsThePlainAlgorithm) {
  crt::srand(5);
  for (int round = 0; round < 1500; ++round) {
    const int kind = crt::rand() % 3;
    const int examples = 1 + crt::rand() % 80, spread = 2 + crt::rand() % 30, labels = 2 + crt::rand() % 3;
    const int bias = crt::rand() % 3;
    std::vector<double> values, classes;
    for (int i = 0; i < examples; ++i) {
      // Whole numbers from a small range make repeated values common, so the per-value counts get
      // exercised.
      const int v = crt::rand() % spread;
      values.push_back(crt::rand() % 20 == 0 ? missing() : v);
      // Classes that follow the values more or less closely, so that cuts get accepted.
      const int label = bias == 0 ? crt::rand() % labels : (v * labels / spread + (crt::rand() % (2 * bias + 1))) % labels;
      classes.push_back(crt::rand() % 25 == 0 ? missing() : label);
    }
    auto data = labelledColumn(values, classes, {"a", "b", "c", "d"});
    ASSERT_EQ(trained(*data, kind)->getCutPoints(), EntropyReference(kind).train(*data)) << round;
  }
}

// Columns of mostly distinct real values (a label plus noise, as measured data), with a few
// repeats and both zeros (the tables keep the first, -0); the cut points must be the plain algorithm's to the last bit.
TEST(vekFeatDiscretizeEntropy, SameCutPointsAsThePlainAlgorithmOnDistinctValues) {
  // Compares bit patterns because == treats -0.0 and 0.0 as equal.
  const auto bits = [](const std::vector<double>& points) {
    std::vector<std::uint64_t> b;
    for (double p : points) b.push_back(std::bit_cast<std::uint64_t>(p));
    return b;
  };
  crt::srand(11);
  for (int round = 0; round < 60; ++round) {
    // Kind depends on round modulo 3 and the sign rule below on round modulo 2, so six rounds in a
    // row cover each pairing.
    const int kind = round % 3, examples = 50 + crt::rand() % 350, labels = 2 + crt::rand() % 3;
    const double spread = 0.2 + crt::rand() % 20 / 10.0;
    std::vector<double> values, classes;
    for (int i = 0; i < examples; ++i) {
      const int label = crt::rand() % labels;
      const double noise = (crt::rand() - crt::rand()) / 32768.0 * spread;
      const bool repeat = !values.empty() && crt::rand() % 10 == 0;
      // Half the columns are not negative, so that a zero is the lowest cut point.
      const double value = round % 2 == 0 ? label + noise : std::fabs(label + noise);
      values.push_back(repeat ? values[static_cast<std::size_t>(crt::rand()) % values.size()] : value);
      classes.push_back(label);
    }
    // Set after the loop so that fabs cannot turn -0.0 into 0.0, and placed first so that it is
    // the zero met first in training.
    values[0] = -0.0;
    values[1] = 0.0;
    auto data = labelledColumn(values, classes, {"a", "b", "c", "d"});
    ASSERT_EQ(bits(trained(*data, kind)->getCutPoints()), bits(EntropyReference(kind).train(*data))) << round;
  }
}
