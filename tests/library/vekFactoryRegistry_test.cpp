/*
 * Checks the shared tree of factories under one root: its order, lookup by short name, default
 * choices and refusal of foreign parameter lists. Registration order matters throughout, because
 * it decides both which concrete factory is the default and which of two equal short names a
 * lookup returns. The tests read the same process-wide instances, so none of them may alter the
 * tree.
 */
#include "factory/vekFactoryRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <typeinfo>

#include "distance/vekDistance.h"
#include "distance/vekMetric.h"
#include "factory/FactoryParams.h"

namespace {

template <class Factories>
std::vector<std::string> shortNames(const Factories& factories) {
  std::vector<std::string> names;
  for (const FactoryBase* f : factories) names.push_back(f->getShortName());
  return names;
}

const FactoryBase& root() { return ObjectFactory::instance(); }

TEST(FactoryRegistry, DistanceSubtreeInRegistrationOrder) {
  const FactoryBase* od = root().findByShortName("OD");
  ASSERT_NE(od, nullptr);
  EXPECT_EQ(od->getLongName(), "Distance");
  EXPECT_EQ(od->getParent(), &root());
  std::vector<const FactoryBase*> found;
  // The groups are walked depth first and left out themselves: the three factories under ODC come
  // before the three under ODD.
  EXPECT_EQ(od->collectConcrete(found), 6);
  EXPECT_EQ(shortNames(found), (std::vector<std::string>{"ODC1", "ODC3", "ODC2", "ODDVDM", "ODD1", "ODD2"}));
  EXPECT_EQ(shortNames(od->copyChildren()), (std::vector<std::string>{"ODC", "ODD"}));
  EXPECT_EQ(root().findByShortName("ODC")->getLongName(), "Continuouse Distance");
  EXPECT_EQ(root().findByShortName("ODD")->getLongName(), "Discrete Distance");
}

TEST(FactoryRegistry, LookupIgnoresCase) {
  const FactoryBase* found = root().findByShortName("odc1");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getShortName(), "ODC1");
  EXPECT_EQ(root().findByShortName("ODX"), nullptr);
}

TEST(FactoryRegistry, DefaultChoices) {
  EXPECT_EQ(vekCDistance::Factory::instance().firstConcrete()->getShortName(), "ODC1");
  EXPECT_EQ(vekDDistance::Factory::instance().firstConcrete()->getShortName(), "ODDVDM");
  const FactoryBase* odc1 = root().findByShortName("ODC1");
  EXPECT_EQ(odc1->firstConcrete(), odc1);
}

TEST(FactoryRegistry, MetricIsTheLastChildOfTheRootAndSharesOM) {
  const FactoryBase& metric = vekMetric::Factory::instance();
  ASSERT_FALSE(root().getChildren().empty());
  EXPECT_EQ(root().getChildren().back(), &metric);
  // From the root the first "OM" in registration order wins (the dataset-modifier group
  // once it is registered); from the metric factory it is the metric factory.
  const FactoryBase* firstOM = nullptr;
  for (const FactoryBase* child : root().getChildren())
    if (!firstOM && child->getShortName() == "OM") firstOM = child;
  EXPECT_EQ(root().findByShortName("OM"), firstOM);
  // A search includes the factory it starts from, so the shared name is unambiguous here.
  EXPECT_EQ(metric.findByShortName("OM"), &metric);
}

TEST(FactoryRegistry, EveryThreadSeesTheSameTree) {
  const FactoryBase* seen[4] = {};
  std::vector<std::thread> threads;
  // Capturing s by reference binds to the array element, which outlives the loop pass. Each thread
  // writes only its own slot and all are joined before the slots are read, so no lock is needed.
  for (auto& s : seen) threads.emplace_back([&s] { s = &vekMetric::Factory::instance(); });
  for (auto& t : threads) t.join();
  for (const FactoryBase* s : seen) EXPECT_EQ(s, &vekMetric::Factory::instance());
}

TEST(FactoryRegistry, EveryFactoryWithAListOfItsOwnRefusesAnotherList) {
  std::vector<const FactoryBase*> concrete;
  root().collectConcrete(concrete);
  int checked = 0;
  for (const FactoryBase* factory : concrete) {
    const std::unique_ptr<FactoryParams::List> own = factory->createDefaultParams();
    if (typeid(*own) == typeid(FactoryParams::List)) continue;  // no parameters: any list serves
    ++checked;
    try {
      // The call has to throw; reaching the next line means that a foreign list was accepted.
      factory->createCreator(FactoryParams::List());
      ADD_FAILURE() << factory->getShortName() << " took a list of another type";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Wrong parameter list for the factory") << factory->getShortName();
    } catch (const std::exception& e) {
      ADD_FAILURE() << factory->getShortName() << " threw " << e.what();
    }
  }
  // Guards against passing without testing anything, as would happen if the tree were empty or the
  // factories had only plain lists.
  EXPECT_GT(checked, 10);
}

TEST(FactoryRegistry, RegisteringAgainAddsNothing) {
  const std::size_t before = root().getChildren().size();
  registerFactories();
  EXPECT_EQ(root().getChildren().size(), before);
}

}  // namespace
