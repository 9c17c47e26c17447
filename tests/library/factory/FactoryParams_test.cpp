/*
 * Checks the parameter objects through which factories are configured. A list offers its
 * parameters by index, and a concrete factory turns a list into a creator that carries the chosen
 * values. A factory parameter ties these together: it holds a chosen factory with a nested list of
 * that factory's own parameters, and builds the creator from both. Small size classes stand for a
 * real family, so the tests can follow one number from the list into the creator. Much of the rest
 * is about copies, which must not share a nested list.
 */
#include "factory/FactoryParams.h"

#include <gtest/gtest.h>

#include <limits>

#include "factory/FactoryBase.h"

namespace {

using FactoryParams::Number;

// A list with one number, as a concrete factory declares it.
class SizeList : public FactoryParams::ListOf<SizeList> {
 public:
  // The arguments after the two texts are the lowest value, the highest value and the start value,
  // so a default list is recognised below by its 3.
  Number<int> size{"Size", "How large", 1, 10, 3};
  int getCount() const override { return 1; }
  // The pointers are gathered anew on each call from this object's own fields. A cloned list thus
  // hands out its own number and not that of its source.
  FactoryParams::Base* getParam(int i) override { return pick(i, {&size}); }
};

// Copies the number but only refers to the factory, which must outlive the creator and its clones.
class SizeCreator : public CreatorBase {
 public:
  SizeCreator(const FactoryBase& factory, int size) : factory_(factory), size_(size) {}
  std::unique_ptr<CreatorBase> clone() const override { return std::make_unique<SizeCreator>(*this); }
  const FactoryBase& getFactory() const override { return factory_; }
  int size() const { return size_; }

 private:
  const FactoryBase& factory_;
  int size_;
};

class SizeFactory : public FactoryBase {
 public:
  using FactoryBase::FactoryBase;
  bool isAbstract() const override { return false; }
  // Accepts any list: one of type SizeList is copied with its values, another type is replaced by
  // a default list. createCreator is stricter and refuses the wrong type.
  std::unique_ptr<FactoryParams::List> createParams(const FactoryParams::List& list) const override {
    return copyOrDefault<SizeList>(list);
  }
  std::unique_ptr<FactoryParams::List> createDefaultParams() const override { return std::make_unique<SizeList>(); }
  std::unique_ptr<CreatorBase> createCreator(const FactoryParams::List& list) const override {
    return std::make_unique<SizeCreator>(*this, FactoryParams::listAs<SizeList>(list).size.getValue());
  }
};

// The group is declared first since both factories register with it. G1 comes before G2 and is
// therefore the group's default choice.
struct FactoryChoice : ::testing::Test {
  FactoryBase group{nullptr, "Group", "G"};
  SizeFactory first{&group, "First", "G1"};
  SizeFactory second{&group, "Second", "G2"};
};

// A list of one factory parameter, as the metric's list holds two.
class ChoiceList : public FactoryParams::ListOf<ChoiceList> {
 public:
  explicit ChoiceList(const FactoryBase& group) : choice{"Choice", "Which", group, nullptr, false} {}
  FactoryParams::Factory choice;
  int getCount() const override { return 1; }
  FactoryParams::Base* getParam(int i) override { return pick(i, {&choice}); }
};

// Needs a parameter with a factory chosen, because getParams is null otherwise. Call it again
// after select, which makes a new nested list; a list of another type makes the cast throw.
SizeList& nested(FactoryParams::Factory& param) { return dynamic_cast<SizeList&>(*param.getParams()); }

TEST(ParamNumber, CheckIncludesBothBounds) {
  Number<double> power("Power", "Power", 1.0, std::numeric_limits<double>::max(), 2.0);
  EXPECT_TRUE(power.check(1.0));
  EXPECT_TRUE(power.check(std::numeric_limits<double>::max()));
  EXPECT_FALSE(power.check(0.999));
  // The range is kept only if the caller asks check first: 0.5 lies below the minimum of 1.0 and
  // is stored all the same.
  power.set(0.5);  // no check on store
  EXPECT_EQ(power.getValue(), 0.5);
  EXPECT_EQ(power.getName(), "Power");
  EXPECT_EQ(power.getDescription(), "Power");
}

TEST(ParamNumber, BoolRangesOverZeroAndOne) {
  Number<bool> flag("Flag", "A flag", false, true, false);
  EXPECT_FALSE(flag.getValue());
  flag.set(true);
  EXPECT_TRUE(flag.getValue());
  EXPECT_TRUE(flag.check(true) && flag.check(false));
}

TEST(StringEnum, ReadsItsTable) {
  static const char* const table[] = {"one", "two", "three"};
  // The arguments end with the number of entries, the table and the index selected at the start.
  // Indices count from 0, so 1 means "two" and getText(2) is the last entry.
  FactoryParams::StringEnum choice("Count", "Count", 3, table, 1);
  EXPECT_EQ(choice.getCount(), 3);
  EXPECT_EQ(choice.getText(2), "three");
  EXPECT_EQ(choice.getSelected(), 1);
  choice.setSelected(0);
  EXPECT_EQ(choice.getSelected(), 0);
}

TEST(ParamList, BaseHasNoParameters) {
  FactoryParams::List list;
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(list.getParam(0), nullptr);
  EXPECT_EQ(list.changeAction(0), FactoryParams::List::NoAction);
  EXPECT_EQ(list.clone()->getCount(), 0);
}

// An index outside 0 to getCount() - 1 gives null here, on both sides. That is a property of pick,
// and other lists may answer differently, as SingleList does below.
TEST(ParamList, GetParamOutOfRangeIsNull) {
  SizeList list;
  EXPECT_EQ(list.getParam(0), &list.size);
  EXPECT_EQ(list.getParam(1), nullptr);
  EXPECT_EQ(list.getParam(-1), nullptr);
}

TEST_F(FactoryChoice, DefaultIsTheFirstConcreteWithItsDefaultList) {
  // A null initial choice combined with "none" not allowed means the first concrete factory of the
  // group, here G1, along with its default list.
  FactoryParams::Factory param("Choice", "Which", group, nullptr, false);
  EXPECT_EQ(param.getChosen(), &first);
  EXPECT_FALSE(param.allowsNone());
  EXPECT_EQ(&param.getGroup(), &group);
  EXPECT_EQ(nested(param).size.getValue(), 3);
}

TEST_F(FactoryChoice, NoneAllowedStartsWithNothing) {
  // The initial choice is null as in the test before. Only the last argument differs, and it makes
  // null mean that nothing is chosen.
  FactoryParams::Factory param("Choice", "Which", group, nullptr, true);
  EXPECT_EQ(param.getChosen(), nullptr);
  EXPECT_EQ(param.getParams(), nullptr);
  EXPECT_EQ(param.createCreator(), nullptr);
}

TEST_F(FactoryChoice, ExplicitInitialChoice) {
  FactoryParams::Factory param("Choice", "Which", group, &second, true);
  EXPECT_EQ(param.getChosen(), &second);
}

TEST_F(FactoryChoice, SelectNoneLeavesNoListAndNoCreator) {
  FactoryParams::Factory param("Choice", "Which", group, nullptr, false);
  // select does not look at allowsNone: it takes null even here, where none is not allowed. A
  // caller that must have a choice has to check for itself.
  param.select(nullptr);
  EXPECT_EQ(param.getChosen(), nullptr);
  EXPECT_EQ(param.getParams(), nullptr);
  EXPECT_EQ(param.createCreator(), nullptr);
}

TEST_F(FactoryChoice, CreatorComesFromTheNestedList) {
  FactoryParams::Factory param("Choice", "Which", group, nullptr, false);
  param.select(&second);
  // The number is set after select, since select makes the nested list anew and an earlier value
  // would be gone.
  nested(param).size.set(7);
  auto creator = creatorAs<SizeCreator>(param.createCreator());
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(creator->size(), 7);
  EXPECT_EQ(&creator->getFactory(), &second);
}

TEST_F(FactoryChoice, SelectMakesTheNestedListFromTheTemplate) {
  FactoryParams::Factory param("Choice", "Which", group, nullptr, false);
  auto templ = std::make_unique<SizeList>();
  templ->size.set(9);
  // The parameter takes ownership of the template. It has to be in place before select, which
  // passes it to the chosen factory's createParams; that copies the 9 because the type fits.
  param.setTemplate(std::move(templ));
  param.select(&second);
  EXPECT_EQ(nested(param).size.getValue(), 9);
  param.setTemplate(std::make_unique<FactoryParams::List>());  // of another type: a default list
  param.select(&first);
  EXPECT_EQ(nested(param).size.getValue(), 3);
}

// The copy points to the same chosen factory but owns a nested list of its own, so the 8 set in
// the copy leaves the source at 3.
TEST_F(FactoryChoice, CloneHasAnIndependentNestedList) {
  ChoiceList source(group);
  auto copy = source.clone();
  auto& copied = dynamic_cast<ChoiceList&>(*copy);
  nested(copied.choice).size.set(8);
  EXPECT_EQ(nested(source.choice).size.getValue(), 3);
  EXPECT_EQ(copied.choice.getChosen(), &first);
  EXPECT_NE(copied.choice.getParams(), source.choice.getParams());
}

TEST_F(FactoryChoice, AssignmentCopiesDeeply) {
  FactoryParams::Factory a("A", "A", group, &second, false);
  FactoryParams::Factory b("B", "B", group, nullptr, false);
  // Assignment replaces everything, the name included, so b is called "A" afterwards. Its nested
  // list is a copy: setting 5 in b leaves 3 in a.
  b = a;
  nested(b).size.set(5);
  EXPECT_EQ(b.getName(), "A");
  EXPECT_EQ(b.getChosen(), &second);
  EXPECT_EQ(nested(a).size.getValue(), 3);
}

TEST_F(FactoryChoice, CreateParamsCopiesItsOwnTypeOnly) {
  SizeList own;
  own.size.set(6);
  EXPECT_EQ(dynamic_cast<SizeList&>(*first.createParams(own)).size.getValue(), 6);
  EXPECT_EQ(dynamic_cast<SizeList&>(*first.createParams(FactoryParams::List())).size.getValue(), 3);
}

TEST_F(FactoryChoice, CreateCreatorRefusesAListOfAnotherType) {
  EXPECT_THROW(first.createCreator(FactoryParams::List()), std::invalid_argument);
}

// This list holds a pointer to a parameter that it does not own, and its clone holds the same
// pointer, so the parameter must outlive both. The index is ignored: 5 gives the same parameter as
// 0.
TEST_F(FactoryChoice, SingleListCopiesShareTheParameter) {
  FactoryParams::Factory param("Choice", "Which", group, nullptr, false);
  FactoryParams::SingleList<FactoryParams::Factory> list(&param);
  auto copy = list.clone();
  EXPECT_EQ(copy->getCount(), 1);
  EXPECT_EQ(copy->getParam(0), &param);
  EXPECT_EQ(copy->getParam(5), &param);
}

// A creator of the wrong type raises an exception instead of turning into null, while null passes
// through as null. A caller can thus tell "nothing chosen" from a mix-up of types.
TEST_F(FactoryChoice, CreatorAsRefusesAnotherFamily) {
  struct Other : CreatorBase {
    explicit Other(const FactoryBase& f) : f_(f) {}
    std::unique_ptr<CreatorBase> clone() const override { return std::make_unique<Other>(f_); }
    const FactoryBase& getFactory() const override { return f_; }
    const FactoryBase& f_;
  };
  EXPECT_THROW(creatorAs<SizeCreator>(std::make_unique<Other>(first)), std::invalid_argument);
  EXPECT_EQ(creatorAs<SizeCreator>(nullptr), nullptr);
}

}  // namespace
