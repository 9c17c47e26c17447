/*
 * Checks that the SNMC parameter lists offer the expected entries and defaults, and that the
 * models they build carry the chosen settings. The base list's entries are kept in one table, and
 * the variant tests compare against it either as it stands or with their own entries appended.
 * Settings are made on a list's typed members, createLearnedData turns them into a model, and the
 * model's getters show what arrived. The last test also learns from a small dataset, to see a
 * noise reducer change the class sizes.
 */
#include "learn/snmc/SNMCParaList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "distance/vekMetric.h"
#include "learn/snmc/SNMCVariantParaLists.h"
#include "learn/snmc/vekSNMCLD_Disp.h"
#include "learn/snmc/vekSNMCLD_FW.h"
#include "learn/snmc/vekSNMCLD_MinDelta.h"
#include "learn/snmc/vekSNMCLD_Typ.h"
#include "library/support/vekTestData.h"
#include "learn/modifiers/KNNNoiseDetector.h"
#include "transform/vekDSNoiseDetector.h"
#include "transform/vekFeatDiscretize.h"

using namespace FactoryParams;

namespace {

// Holds bare pointers, so the texts must outlive the table; string literals do.
struct Expected {
  const char* name;
  const char* description;
};

// Compares by position, so the order of the entries matters as well as their texts. A failed
// ASSERT leaves only this helper, and the calling test carries on.
void expectParams(List& list, std::vector<Expected> expected) {
  ASSERT_EQ(list.getCount(), static_cast<int>(expected.size()));
  int i = 0;
  for (const auto& e : expected) {
    ASSERT_NE(list.getParam(i), nullptr) << i;
    EXPECT_EQ(list.getParam(i)->getName(), e.name);
    EXPECT_EQ(list.getParam(i)->getDescription(), e.description);
    ++i;
  }
  // One past the last entry must give null; with five entries this asks for index 5.
  EXPECT_EQ(list.getParam(i), nullptr);
}

// The texts are matched exactly, spelling included, so a changed label in the list must be changed
// here too.
const std::vector<Expected> snmcParams = {
    {"Noise reducer", "Noise Reducer"},
    {"Reduce noise before discretizadion", "Reduce noise before discretizadion"},
    {"Initial discretization", "Disretization to apply before running the algorithm"},
    {"metric", "Metric to use"},
    {"KMeans iterations (0 = SNM)", "KMeans iterations"}};

}  // namespace

TEST(SNMCParaList, ParametersAndDefaults) {
  SNMCParaList list;
  expectParams(list, snmcParams);
  // Comparing addresses shows that the list offers the shared factory group itself, not an equal
  // one.
  EXPECT_EQ(&list.noiseReducer.getGroup(), &vekDSNoiseDetector::Factory::instance());
  EXPECT_TRUE(list.noiseReducer.allowsNone());
  EXPECT_EQ(list.noiseReducer.getChosen(), nullptr);
  EXPECT_TRUE(list.noiseBefore.getValue());
  EXPECT_EQ(&list.discretization.getGroup(), &vekColumnDiscretizerGroup::instance());
  EXPECT_EQ(list.discretization.getChosen(), nullptr);
  EXPECT_EQ(list.metric.getChosen(), &vekMetric::Factory::instance());
  EXPECT_FALSE(list.metric.allowsNone());
  // The lower bound has to stay 0, because 0 turns refinement off and leaves one prototype per
  // class.
  EXPECT_EQ(list.kMeansIterations.getValue(), 5);
  EXPECT_EQ(list.kMeansIterations.getMin(), 0);
  EXPECT_EQ(list.kMeansIterations.getMax(), 50);
}

TEST(SNMCParaList, ADiscretizationMayBeRequired) {
  SNMCParaList list(false);
  EXPECT_FALSE(list.discretization.allowsNone());
  // Without "none" as a choice, the first concrete discretizer is preselected, where the default
  // list starts with null.
  EXPECT_EQ(list.discretization.getChosen(), vekColumnDiscretizerGroup::instance().firstConcrete());
  auto learned = list.createLearnedData();
  ASSERT_NE(learned->getTransformHolder().getCreator(), nullptr);
  EXPECT_EQ(&learned->getTransformHolder().getCreator()->getColumnCreator().getFactory(),
            vekColumnDiscretizerGroup::instance().firstConcrete());
}

TEST(SNMCParaList, ConfiguresTheLearnedData) {
  SNMCParaList list;
  list.kMeansIterations.set(7);
  list.noiseBefore.set(false);
  auto learned = list.createLearnedData();
  EXPECT_EQ(learned->getVariant(), 0);
  EXPECT_EQ(learned->getKMeansIterations(), 7);
  EXPECT_FALSE(learned->isNoiseBeforeDiscretization());
  // The test never touches the metric, so the power of 2 comes from the list's default. The two
  // holders below stay empty because nothing was chosen for them.
  ASSERT_NE(learned->getMetricHolder().getCreator(), nullptr);
  EXPECT_EQ(learned->getMetricHolder().getCreator()->getPower(), 2.0);
  EXPECT_FALSE(learned->getTransformHolder().hasCreator());
  EXPECT_FALSE(learned->getNoiseHolder().hasCreator());
}

TEST(SNMCParaList, CopiesAreIndependent) {
  SNMCParaList list;
  auto copy = list.clone();
  auto& typed = dynamic_cast<SNMCParaList&>(*copy);
  typed.kMeansIterations.set(1);
  // Changes a parameter nested inside the metric's own list. If clone shared that nested list, the
  // original's power would become 3 as well.
  dynamic_cast<MatricList&>(*typed.metric.getParams()).power.set(3.0);
  EXPECT_EQ(list.kMeansIterations.getValue(), 5);
  EXPECT_EQ(dynamic_cast<MatricList&>(*list.metric.getParams()).power.getValue(), 2.0);
  EXPECT_EQ(typed.createLearnedData()->getMetricHolder().getCreator()->getPower(), 3.0);
}

// Works on a copy of the base table, and expects a variant's own entries after the inherited ones.
std::vector<Expected> withAdded(std::vector<Expected> added) {
  std::vector<Expected> all = snmcParams;
  all.insert(all.end(), added.begin(), added.end());
  return all;
}

TEST(SNMCVariantParaLists, Typicality) {
  SNMCTypParaList list;
  expectParams(list, withAdded({{"Koef. Formula", "Koef. Formula"}}));
  ASSERT_EQ(list.formula.getCount(), 2);
  EXPECT_EQ(list.formula.getText(0), "(Right + Wrong)/Wight");
  EXPECT_EQ(list.formula.getText(1), "(Right + Wrong + #Classes) /(Right + 1)");
  EXPECT_EQ(list.formula.getSelected(), 0);
  list.formula.setSelected(1);
  list.kMeansIterations.set(2);
  // Building from the clone shows that it keeps both the variant's formula and the inherited
  // iteration count. The reference casts throw on a wrong type, which fails the test.
  auto cloned = list.clone();
  auto learned = dynamic_cast<SNMCTypParaList&>(*cloned).createLearnedData();
  auto& typ = dynamic_cast<vekSNMCLD_Typ&>(*learned);
  EXPECT_EQ(typ.getFormula(), 1);
  EXPECT_EQ(typ.getKMeansIterations(), 2);
}

TEST(SNMCVariantParaLists, FeatureWeighting) {
  SNMCFWParaList list;
  expectParams(list, withAdded({{"Radius extension", "Radius extension"},
                                {"Modification", "Modification"},
                                {"Treat prototypes as hypercubes", ""}}));
  EXPECT_EQ(list.radiusExtension.getValue(), 0.0);
  EXPECT_EQ(list.radiusExtension.getMin(), 0.0);
  EXPECT_EQ(list.radiusExtension.getMax(), DBL_MAX);
  EXPECT_EQ(list.modification.getText(0), "R = Dispersion");
  EXPECT_EQ(list.modification.getText(1), "R = Most distinct value");
  EXPECT_FALSE(list.hypercubes.getValue());

  // The default extension 0 stands for 1.0.
  auto plain = list.createLearnedData();
  auto& fw = dynamic_cast<vekSNMCLD_FW&>(*plain);
  EXPECT_EQ(fw.getRadiusExtension(), 1.0);
  EXPECT_EQ(fw.getModification(), 0);
  EXPECT_FALSE(fw.isHypercubes());

  // An extension other than 0 reaches the model unchanged.
  list.radiusExtension.set(0.5);
  list.modification.setSelected(1);
  list.hypercubes.set(true);
  auto set = list.createLearnedData();
  auto& shaped = dynamic_cast<vekSNMCLD_FW&>(*set);
  EXPECT_EQ(shaped.getRadiusExtension(), 0.5);
  EXPECT_EQ(shaped.getModification(), 1);
  EXPECT_TRUE(shaped.isHypercubes());
}

TEST(SNMCVariantParaLists, DispersionAndMinimalDelta) {
  SNMCDispParamList disp(false);
  // These two variants add no entries of their own, so the base table applies as it is.
  expectParams(disp, snmcParams);
  EXPECT_FALSE(disp.discretization.allowsNone());
  auto dispersion = disp.createLearnedData();
  // A pointer cast gives null on a wrong type, so the type itself can be checked here.
  EXPECT_NE(dynamic_cast<vekSNMCLD_Disp*>(dispersion.get()), nullptr);
  EXPECT_NE(dynamic_cast<SNMCDispParamList*>(disp.clone().get()), nullptr);
  SNMCMinDParamList minDelta;
  expectParams(minDelta, snmcParams);
  auto learned = minDelta.createLearnedData();
  EXPECT_NE(dynamic_cast<vekSNMCLD_MinDelta*>(learned.get()), nullptr);
  EXPECT_NE(dynamic_cast<SNMCMinDParamList*>(minDelta.clone().get()), nullptr);
}

TEST(SNMCParaList, ANoiseReducerCleansTheTrainingSetInEitherOrder) {
  using namespace vekTest;
  // The class-1 example at 1 lies nearest to class 0.
  auto data = makeDataSet({continuous("x"), nominal("class", {"a", "b"})},
                          {{0, 0}, {0.1, 0}, {0.2, 0}, {1, 1}, {10, 1}, {10.1, 1}, {10.2, 1}}, 1);
  for (bool before : {true, false}) {
    // Requiring a discretization gives both settings of the flag a step to come before or after.
    SNMCParaList list(false);
    list.noiseBefore.set(before);
    // With no iterations each class keeps one prototype, and prototypes are stored by label, so
    // index 1 below is class 1.
    list.kMeansIterations.set(0);
    auto plain = list.createLearnedData();
    EXPECT_FALSE(plain->getNoiseHolder().hasCreator());
    plain->learn(*data);
    // The missing label's entry holds the totals over all classes. With no reducer chosen, all 7
    // examples count in either order.
    EXPECT_EQ(plain->getClassTable().lookup(missing())->size, 7) << before;

    list.noiseReducer.select(&KNNNoiseDetector::Factory::instance());
    auto cleaned = list.createLearnedData();
    ASSERT_NE(cleaned->getNoiseHolder().getCreator(), nullptr);
    cleaned->learn(*data);
    EXPECT_EQ(cleaned->getClassTable().lookup(missing())->size, 6) << before;
    // Class 1 starts with four examples and loses the one at 1, leaving 3, and the total falls
    // from 7 to 6.
    EXPECT_EQ(cleaned->getStore().at(1).size, 3) << before;
    // The caller's dataset keeps every example.
    EXPECT_EQ(data->getItemCount(), 7u);
  }
}
