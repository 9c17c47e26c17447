/*
 * Checks what vekLD and vekAlgo offer on top of a concrete learner: accuracy, testing, training,
 * printing and the structure check. EchoLD answers with feature 0, so the rows from predictions
 * hold both the guess and the true class, and the expected share can be read off the data.
 * accuracy works without learning first, while isCompatible needs the structure that learn stores.
 */
#include "learn/vekLD.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "learn/vekAlgo.h"
#include "library/support/vekTestData.h"

using namespace vekTest;

namespace {

// Predicts the value of feature 0 as the label, so each test picks its own predictions.
class EchoLD : public vekLD {
 public:
  void learn(vekDataSet& data) override {
    // Comes first, so a data set without a class throws before the structure or the count changes.
    requireCalibrated(data);
    structure_.reset(data.copyStructure());
    ++learned;
  }
  double classify(const vekSample& example) override { return example[0]; }
  bool isCompatible(const vekDataSet& data) const override { return hasSameStructure(structure_.get(), data); }
  int learned = 0;

 private:
  // Null until learn has run, which hasSameStructure answers with false. It is a copy, so the
  // model does not depend on the caller's data set.
  std::unique_ptr<vekDataSet> structure_;
};

// Feature 0 is the prediction, feature 1 the class (codes a, b).
std::unique_ptr<vekDataSet> predictions(const std::vector<std::vector<double>>& rows) {
  return makeDataSet({nominal("guess", {"a", "b"}), nominal("class", {"a", "b"})}, rows, 1);
}

}  // namespace

TEST(vekLD, AccuracyCountsSameValuesMissingIncluded) {
  EchoLD model;
  struct Case {
    std::vector<std::vector<double>> rows;
    double expected;
  } cases[] = {
      {{}, 0.0},
      {{{0, 0}, {1, 1}}, 1.0},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0.5},
      // A missing class value is right exactly when the prediction is missing.
      {{{missing(), missing()}, {0, missing()}, {missing(), 0}}, 1.0 / 3},
  };
  for (const auto& c : cases) {
    auto data = predictions(c.rows);
    EXPECT_DOUBLE_EQ(model.accuracy(*data), c.expected);
  }
}

TEST(vekLD, AccuracyAndTestRefuseADatasetWithoutClass) {
  EchoLD model;
  vekAlgo algo;
  auto data = makeDataSet({continuous("x")}, {{1}});
  // The inner catch checks the message and throws again, because EXPECT_THROW sees just what
  // leaves the block.
  EXPECT_THROW(
      {
        try {
          model.accuracy(*data);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Error: training is set not calibrated");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_THROW(algo.test(model, *data), std::runtime_error);
  EXPECT_THROW(algo.train(model, *data), std::runtime_error);
  EXPECT_EQ(model.learned, 0);
}

TEST(vekAlgo, TestIsTheShareOfRightPredictionsAndZeroWhenEmpty) {
  EchoLD model;
  vekAlgo algo;
  auto data = predictions({{0, 0}, {1, 1}, {0, 1}, {0, 0}});
  algo.train(model, *data);
  EXPECT_EQ(model.learned, 1);
  // The third row guesses 0 for class 1, so 3 of 4 are right.
  EXPECT_DOUBLE_EQ(algo.test(model, *data), 0.75);
  auto empty = predictions({});
  EXPECT_EQ(algo.test(model, *empty), 0.0);
}

TEST(vekAlgo, PrintWritesTheName) {
  std::ostringstream out;
  vekAlgo("Naive Bayes").print(out);
  EXPECT_EQ(out.str(), "VEK Algorithm: Naive Bayes\n\n");
  std::ostringstream unnamed;
  vekAlgo().print(unnamed);
  EXPECT_EQ(unnamed.str(), "VEK Algorithm: \n\n");
}

TEST(vekLD, IsCompatibleComparesTheTrainedStructure) {
  EchoLD model;
  auto data = predictions({{0, 0}});
  EXPECT_FALSE(model.isCompatible(*data));
  model.learn(*data);
  EXPECT_TRUE(model.isCompatible(*predictions({})));
  // Here the first column has another type. In the next check the columns are nominal, but there
  // are fewer values and no class is named.
  EXPECT_FALSE(model.isCompatible(*makeDataSet({continuous("guess"), nominal("class", {"a"})}, {}, 1)));
  EXPECT_FALSE(model.isCompatible(*makeDataSet({nominal("guess", {"a"}), nominal("class", {"a"})}, {})));
}
