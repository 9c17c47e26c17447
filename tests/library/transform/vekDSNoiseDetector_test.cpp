/*
 * Checks how the base class of the noise detectors turns detection into a change of the data set
 * itself. A small detector with a threshold on the first column stands in for a real one: apply
 * may train it first, modify uses it as it is, and the examples it keeps replace the contents. The
 * last test checks where the modifier groups sit in the registry.
 */
#include "transform/vekDSNoiseDetector.h"

#include <gtest/gtest.h>

#include "factory/vekFactoryRegistry.h"
#include "library/support/vekTestData.h"
#include "transform/TransformUtils.h"

using namespace vekTest;

namespace {

// Calls every example whose first value is above the threshold noise; training sets the
// threshold to the column's mean.
class ThresholdDetector : public vekDSNoiseDetector {
 public:
  explicit ThresholdDetector(double threshold) : threshold_(threshold) {}
  void reset() override {}
  void train(vekDataSet& data) override {
    double sum = 0;
    for (const auto& item : data.items()) sum += item.sample[0];
    threshold_ = sum / static_cast<double>(data.getItemCount());
  }
  void trainAndDetect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed, bool train) override {
    // The parameter train hides the method of that name, hence this->.
    if (train) this->train(source);
    detect(source, kept, removed);
  }
  void detect(vekDataSet& source, vekDataSet* kept, vekDataSet* removed) override {
    for (const auto& item : source.items()) {
      // Either target may be null, and the examples meant for it are then dropped.
      vekDataSet* target = item.sample[0] > threshold_ ? removed : kept;
      if (target) target->addItem(item);
    }
  }
  std::unique_ptr<vekDSModifier> clone() const override { return std::make_unique<ThresholdDetector>(*this); }

 private:
  double threshold_;
};

}  // namespace

TEST(vekDSNoiseDetector, ApplyingKeepsTheKeptExamplesInOrder) {
  auto data = makeDataSet({continuous("x")}, {{5}, {1}, {9}, {2}});
  data->setName("SAMPLE");
  ThresholdDetector detector(100);
  // Training lowers the threshold from 100 to the mean 17 / 4 = 4.25, so 5 and 9 go; untrained,
  // the detector would keep all four.
  detector.apply(*data, true);
  EXPECT_EQ(column(*data, 0), (std::vector<double>{1, 2}));
  EXPECT_EQ(data->getName(), "unknown");
}

TEST(vekDSNoiseDetector, ModifyingDetectsWithoutTraining) {
  auto data = makeDataSet({continuous("x")}, {{5}, {1}, {9}, {2}});
  ThresholdDetector detector(4);
  detector.modify(*data);
  EXPECT_EQ(column(*data, 0), (std::vector<double>{1, 2}));
  // Training on the remaining 1 and 2 would set the threshold to 1.5 and drop the 2.
  detector.apply(*data, false);
  EXPECT_EQ(column(*data, 0), (std::vector<double>{1, 2}));
}

TEST(vekDSNoiseDetector, ModifierGroups) {
  const auto& modifiers = vekDSModifier::Factory::instance();
  const auto& detectors = vekDSNoiseDetector::Factory::instance();
  EXPECT_EQ(modifiers.getParent(), &ObjectFactory::instance());
  EXPECT_EQ(modifiers.getLongName(), "Data Set Modifier");
  EXPECT_EQ(ObjectFactory::instance().findByShortName("OM"), &modifiers);
  EXPECT_EQ(detectors.getParent(), &modifiers);
  EXPECT_EQ(detectors.getLongName(), "Noise Detector");
  EXPECT_EQ(detectors.getShortName(), "OMO");
  EXPECT_EQ(modifiers.getChildren().front(), &detectors);
  EXPECT_EQ(TransformUtils::Factory::instance().getParent(), &modifiers);
  EXPECT_TRUE(modifiers.isAbstract());
  EXPECT_TRUE(detectors.isAbstract());
  // The detector has no getFactory of its own, so the base class answers with its group.
  EXPECT_EQ(&ThresholdDetector(1).getFactory(), &detectors);
}
