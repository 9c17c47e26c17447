#include "app/models/CLD_RISEView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "ModelFixture.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CRiseListControl.h"
#include "learn/rise/vekRISELD.h"
#include "runtime/NumberText.h"
#include "support/QtApplication.h"

namespace {

class RiseViewTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    qtApplication();
    start();
    CDSDocument* source = dataSetDocument(generatedDataSet(120), "garden");
    ui.scriptDialogOf<CRiseParams>([](CRiseParams& params) {
      params.removeNoWins = false;  // keeps enough rules to delete some
      return true;
    });
    model = CLD_RISEDoc::LearnFrom(*source);
    ASSERT_NE(model, nullptr);
    ASSERT_GE(model->GetRISELD()->getRuleCount(), 5);
    show(*model);
  }
  void TearDown() override {
    if (shown) shown->RemoveView(&view);
    ModelTest::TearDown();
  }
  void show(CDocument& document) {
    parent.resize(600, 500);
    view.CreateWidget(&parent);
    document.AddView(&view);
    shown = &document;
    view.OnInitialUpdate();
    rules = parent.findChild<CRiseListControl*>("rules");
    details = parent.findChild<QTreeWidget*>("ruleDetails");
    ASSERT_TRUE(rules && details);
  }
  std::string text(const char* edit) const { return parent.findChild<QLineEdit*>(edit)->text().toStdString(); }
  // Every row of a list, its columns joined by "|".
  static std::vector<std::string> rows(const QTreeWidget& list) {
    std::vector<std::string> texts;
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
      QString row;
      for (int c = 0; c < list.columnCount(); ++c) row += (c ? "|" : "") + list.topLevelItem(r)->text(c);
      texts.push_back(row.toStdString());
    }
    return texts;
  }
  void press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(rules, &event);
  }
  void select(int row) {
    rules->clearSelection();
    rules->topLevelItem(row)->setSelected(true);
  }
  // Before the widgets below: each test may be the first of its program.
  QApplication& qt = qtApplication();
  CLD_RISEDoc* model = nullptr;
  CDocument* shown = nullptr;
  QWidget parent;
  CLD_RISEView view;
  CRiseListControl* rules = nullptr;
  QTreeWidget* details = nullptr;
};

}  // namespace

TEST_F(RiseViewTest, ShowsTheRulesAndTheConditionsOfTheChosenOne) {
  const vekRISELD& learned = *model->GetRISELD();
  const int count = learned.getRuleCount();
  EXPECT_EQ(text("ruleCount"), std::to_string(count));
  EXPECT_EQ(text("trainingAccuracy"), crt::formatGeneral(learned.trainingAccuracy()));
  EXPECT_EQ(parent.findChild<QLineEdit*>("trainingSource"), nullptr);
  ASSERT_EQ(rules->topLevelItemCount(), count);
  EXPECT_EQ(rules->headerItem()->text(5), "Corr. Wins");
  const RISERule& first = learned.getRule(0);
  EXPECT_EQ(rows(*rules)[0], "0|" + learned.className(first.classCode) + "|" + std::to_string(first.right) + "|" +
                                 std::to_string(first.wrong) + "|" + std::to_string(first.wins) + "|" +
                                 std::to_string(first.correctWins));

  rules->setCurrentItem(rules->topLevelItem(2));
  const std::vector<std::string> lines = rows(*details);
  ASSERT_EQ(lines.size(), 5u);  // the head, three attributes, the class
  EXPECT_EQ(lines.front(), "R2 : IF||");
  EXPECT_EQ(lines.back(), "Class is : " + learned.className(learned.getRule(2).classCode) + "||");
  EXPECT_EQ(lines[1].rfind("|width|", 0), 0u) << lines[1];
  for (std::size_t a = 1; a <= 3; ++a) {
    const std::string condition = lines[a].substr(lines[a].rfind('|') + 1);
    EXPECT_TRUE(condition == "Unknown(Any value)" || condition.rfind(">=", 0) == 0 || condition.rfind("is ", 0) == 0)
        << condition;
  }
}

TEST_F(RiseViewTest, DeleteAndF12PutTheListAndTheAccuracyBackOnce) {
  const std::vector<std::string> before = rows(*rules);
  const std::string accuracy = text("trainingAccuracy");
  const int count = model->GetRuleCount();

  press(Qt::Key_Delete);  // nothing selected: nothing happens
  EXPECT_EQ(rows(*rules), before);

  select(2);
  press(Qt::Key_Delete);
  EXPECT_EQ(rules->topLevelItemCount(), count - 1);
  EXPECT_EQ(model->GetRuleCount(), count - 1);
  EXPECT_EQ(text("ruleCount"), std::to_string(count - 1));
  press(Qt::Key_F12);
  EXPECT_EQ(rows(*rules), before);
  EXPECT_EQ(text("trainingAccuracy"), accuracy);
  EXPECT_EQ(text("ruleCount"), std::to_string(count));
  press(Qt::Key_F12);  // a second undo does nothing
  EXPECT_EQ(rows(*rules), before);
  EXPECT_FALSE(model->IsModified());
}

TEST_F(RiseViewTest, OnlyTheLastOfTwoDeletionsIsUndone) {
  const int count = model->GetRuleCount();
  select(1);
  press(Qt::Key_Delete);
  const std::vector<std::string> afterFirst = rows(*rules);
  select(0);
  press(Qt::Key_Delete);
  press(Qt::Key_F12);
  EXPECT_EQ(rows(*rules), afterFirst);
  EXPECT_EQ(model->GetRuleCount(), count - 1);
}

TEST_F(RiseViewTest, ShowRulesShowsTheReport) {
  std::string report;
  ui.scriptDialogOf<CShowRules>([&report](CShowRules& dialog) {
    report = dialog.text;
    return true;
  });
  parent.findChild<QPushButton*>("showRules")->click();
  EXPECT_FALSE(report.empty());
  EXPECT_GT(ui.waitCount(), 0);
}

TEST_F(ModelTest, TheRiseFormOfADocumentWithoutAModelShowsNoRules) {
  qtApplication();
  start();
  CLD_RISEDoc document;
  QWidget parent;
  CLD_RISEView view;
  view.CreateWidget(&parent);
  document.AddView(&view);
  view.OnInitialUpdate();
  EXPECT_EQ(parent.findChild<QTreeWidget*>("rules")->topLevelItemCount(), 0);
  EXPECT_TRUE(parent.findChild<QLineEdit*>("ruleCount")->text().isEmpty());
  EXPECT_FALSE(parent.findChild<QPushButton*>("showRules")->isEnabled());
  EXPECT_FALSE(parent.findChild<QPushButton*>("visualize")->isEnabled());
  document.RemoveView(&view);
}

TEST_F(RiseViewTest, AModelWithoutRulesShowsEmptyLists) {
  while (rules->topLevelItemCount() > 0) {
    select(0);
    press(Qt::Key_Delete);
  }
  EXPECT_EQ(model->GetRuleCount(), 0);
  EXPECT_EQ(text("ruleCount"), "0");
  EXPECT_EQ(details->topLevelItemCount(), 0);
  press(Qt::Key_F12);
  EXPECT_EQ(rules->topLevelItemCount(), 1);
  EXPECT_EQ(details->topLevelItemCount(), 5);
}
