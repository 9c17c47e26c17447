/*
 * Checks the parameter dialog that builds its editors from a parameter list, without any window.
 * OnInitDialog makes the editors; a test then sets an editor's text, selection or check mark and
 * calls OnControlChanged, as a control would. An accepted value goes straight into the list, while
 * a refused one leaves the list alone and restores the text. Choosing another factory or changing
 * a linked parameter also alters which editors or values are shown. Validate repeats the check for
 * OK.
 */
#include "app/dialogs/CParamListDlg.h"

#include <gtest/gtest.h>

#include <limits>

#include "distance/vekMetric.h"
#include "factory/FactoryBase.h"
#include "learn/KNNParaList.h"

namespace {

// The k-NN list: the initial discretization (a choice with "None"), the metric (one
// concrete factory), "Ignore Missing" and "k".
class ParamListDlgTest : public ::testing::Test {
 protected:
  // The factories must exist before OnInitDialog reads them as choices. The relayout counter is
  // connected before it as well, so opening the dialog already counts as one.
  void SetUp() override {
    ensureFactoryTree();
    dialog.onRelayout = [this] { ++relayouts; };
    dialog.OnInitDialog();
  }
  // The accessors rely on the order of the parameters in the list. A cast to a reference throws if
  // an editor of another kind stands at that index.
  CFactoryEdit& discretization() { return dynamic_cast<CFactoryEdit&>(*dialog.GetEditors()[0]); }
  CFactoryEdit& metric() { return dynamic_cast<CFactoryEdit&>(*dialog.GetEditors()[1]); }
  CIntEdit& k() { return dynamic_cast<CIntEdit&>(*dialog.GetEditors()[3]); }
  // The metric's nested "Power" editor.
  CDoubleEdit& power() { return dynamic_cast<CDoubleEdit&>(*metric().GetEditors()[2]); }
  // Sets the selection as a list box would and then reports the change. A text that matches no
  // choice leaves the old selection in place.
  void choose(CFactoryEdit& editor, const std::string& text) {
    for (std::size_t i = 0; i < editor.choices.size(); ++i)
      if (editor.choices[i].text == text) editor.selection = static_cast<int>(i);
    editor.OnControlChanged();
  }

  // Declared before the dialog, which writes into this list: members are built in this order and
  // destroyed in reverse.
  FactoryParams::KNNParaList list;
  CParamListDlg dialog{list, "KNN Algorithm Parameters"};
  int relayouts = 0;
};

TEST_F(ParamListDlgTest, OneEditorPerParameterByKindInListOrder) {
  ASSERT_EQ(dialog.GetEditors().size(), 4u);
  EXPECT_NE(dynamic_cast<CBoolParamEdit*>(dialog.GetEditors()[2].get()), nullptr);
  EXPECT_EQ(k().text, "1");
  EXPECT_EQ(dialog.GetTemplateID(), 149u);
  EXPECT_EQ(relayouts, 1);
  // A single concrete factory and no "None": no list to choose from, only its editors.
  EXPECT_FALSE(metric().ShowsChoice());
  EXPECT_EQ(metric().GetEditors().size(), 4u);
  EXPECT_EQ(power().text, "2");
}

TEST_F(ParamListDlgTest, IntegerTextIsReadAsAStreamDoesAndRevertsWhenInvalid) {
  // A stored text stays as typed; a refused one shows the unchanged value again.
  const struct {
    const char* typed;
    int stored;
    const char* shown;
  } cases[] = {{"12abc", 12, "12abc"}, {" 7", 7, " 7"},   {"abc", 1, "1"},  {"", 1, "1"},
               {"51", 1, "1"},      {"0", 1, "1"},    {"50", 50, "50"}, {"99999999999", 1, "1"}};
  for (const auto& c : cases) {
    // Each row starts from 1 in both the list and the editor, so an earlier row cannot influence
    // it. Reading "12abc" stops at the first letter and gives 12. "0" and "51" lie just outside
    // the range, "50" is its upper end, and 99999999999 does not fit a 32-bit int.
    list.k.set(1);
    k().Load();
    k().text = c.typed;
    k().OnControlChanged();
    EXPECT_EQ(list.k.getValue(), c.stored) << c.typed;
    EXPECT_EQ(k().text, c.shown) << c.typed;
  }
}

TEST_F(ParamListDlgTest, RealsShowSixSignificantDigitsAndKeepTheirBoundsInclusive) {
  // The metric's parameters form a list of their own inside the k-NN list; the test changes that
  // list directly and then reloads the editor.
  auto& powerParam = dynamic_cast<FactoryParams::MatricList&>(*list.metric.getParams()).power;
  powerParam.set(std::numeric_limits<double>::max());
  power().Load();
  EXPECT_EQ(power().text, "1.79769e+308");
  power().text = "1";
  power().OnControlChanged();
  EXPECT_EQ(powerParam.getValue(), 1.0);
  // 1 was accepted as the lower bound, so 0.999 is just outside: the value stays 1 and the text
  // goes back to it.
  power().text = "0.999";
  power().OnControlChanged();
  EXPECT_EQ(powerParam.getValue(), 1.0);
  EXPECT_EQ(power().text, "1");
}

TEST_F(ParamListDlgTest, ChoosingNoneRemovesTheNestedEditorsAndAFactoryAgainShowsItsDefaults) {
  ASSERT_TRUE(discretization().ShowsChoice());
  // Sorted as the list box shows them, "None" among the factories.
  const auto& choices = discretization().choices;
  EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end(), [](auto& a, auto& b) { return a.text < b.text; }));
  EXPECT_EQ(choices[discretization().selection].text, "None");
  // "None" has no factory and may sort first. In that case the second choice is taken.
  const auto& factory = choices[choices.front().factory ? 0 : 1];
  choose(discretization(), factory.text);
  EXPECT_EQ(list.discretization.getChosen(), factory.factory);
  EXPECT_EQ(discretization().GetEditors().size(), static_cast<std::size_t>(list.discretization.getParams()->getCount()));
  // The first relayout came from opening the dialog; each of the two choices in this test adds
  // one.
  EXPECT_EQ(relayouts, 2);
  choose(discretization(), "None");
  EXPECT_EQ(list.discretization.getChosen(), nullptr);
  EXPECT_TRUE(discretization().GetEditors().empty());
  EXPECT_EQ(relayouts, 3);
}

TEST_F(ParamListDlgTest, OkStaysOpenOnAnInvalidValueAndCancelKeepsCommittedOnes) {
  k().text = "7";
  k().OnControlChanged();
  // This text is set without OnControlChanged, so Validate is the first to read it. It refuses "x"
  // and keeps the 7 committed earlier; with "9" it stores the pending text itself.
  k().text = "x";
  EXPECT_FALSE(dialog.Validate());
  EXPECT_EQ(list.k.getValue(), 7);
  k().text = "9";
  EXPECT_TRUE(dialog.Validate());
  EXPECT_EQ(list.k.getValue(), 9);
}

TEST(ParamListDlg, ValuesSetBeforeTheDialogOpensStayInTheNestedLists) {
  ensureFactoryTree();
  FactoryParams::KNNParaList list;
  auto& metric = dynamic_cast<FactoryParams::MatricList&>(*list.metric.getParams());
  metric.power.set(3.5);
  CParamListDlg dialog(list, "KNN Algorithm Parameters");
  dialog.OnInitDialog();
  // The same address shows that building the editors reused the nested list instead of creating a
  // fresh one, which would have lost the 3.5.
  EXPECT_EQ(&metric, list.metric.getParams());
  EXPECT_EQ(metric.power.getValue(), 3.5);
}

TEST(ParamListDlg, AListWithoutEditableParametersGivesOnlyTheButtons) {
  FactoryParams::List empty;
  CParamsListDlg_DS dialog(empty, "KNN parameters", "Add noise to different data set");
  dialog.OnInitDialog();
  EXPECT_TRUE(dialog.GetEditors().empty());
  EXPECT_TRUE(dialog.Validate());
  EXPECT_EQ(dialog.GetTemplateID(), 179u);
  EXPECT_EQ(dialog.GetCheckText(), "Add noise to different data set");
  EXPECT_EQ(CParamsListDlg_DS(empty, "Transformation ").GetCheckText(), "Create a new DataSet");
}

// A list that asks for its editors to be reloaded after a change of its first parameter.
class LinkedList : public FactoryParams::ListOf<LinkedList> {
 public:
  FactoryParams::Number<int> count{"Count", "Count", 1, 10, 1};
  // Both bounds are true, so an ordinary range check would refuse false.
  FactoryParams::Number<bool> flag{"Flag", "Flag", true, true, true};
  int getCount() const override { return 2; }
  FactoryParams::Base* getParam(int i) override { return pick(i, {&count, &flag}); }
  // Only the first parameter asks for a reload; a change of the flag has no consequences.
  int changeAction(int i) const override { return i == 0 ? ReloadEditors : NoAction; }
  void onChanged(int i) override {
    // Recording the index lets the test see which changes were reported. The flag then follows the
    // count: true from 6 upwards, false up to 5.
    told.push_back(i);
    flag.set(count.getValue() > 5);
  }
  std::vector<int> told;
};

TEST(ParamListDlg, TheListDecidesWhatFollowsAChange) {
  LinkedList list;
  CParamListDlg dialog(list, "Linked");
  dialog.OnInitDialog();
  auto& count = dynamic_cast<CIntEdit&>(*dialog.GetEditors()[0]);
  auto& flag = dynamic_cast<CBoolParamEdit&>(*dialog.GetEditors()[1]);
  // A flag whose bounds would refuse false still takes it.
  flag.checked = false;
  flag.OnControlChanged();
  EXPECT_FALSE(list.flag.getValue());
  // The flag's action is NoAction, so onChanged is not called and cannot overwrite the false just
  // stored.
  EXPECT_TRUE(list.told.empty());
  // 6 is above 5, so onChanged(0) sets the flag to true again although it was cleared by hand.
  count.text = "6";
  count.OnControlChanged();
  EXPECT_EQ(list.told, std::vector<int>{0});
  EXPECT_TRUE(list.flag.getValue());
}

}  // namespace
