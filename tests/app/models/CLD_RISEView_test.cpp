/*
 * Tests the form of a RISE model: its rule list and rule details, deleting and undoing by key, the
 * report, and the command that hands the rules to the visualiser. One fixture learns a model from
 * generated data and hosts the form in a bare parent widget; fixtures derived from it only change
 * the training data. Another fixture uses the real main window for what needs frames and drawing.
 * Controls are found by their object names, so renaming one in the form breaks these tests.
 * Visualize writes a numbered pair of files into the program's private folder, and those numbers
 * carry on from test to test within one program.
 */
#include "app/models/CLD_RISEView.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <regex>

#include "ModelFixture.h"
#include "app/dialogs/CRiseParams.h"
#include "app/models/CLD_RISEDoc.h"
#include "app/models/CRiseListControl.h"
#include "app/visualiser/C3WaySplitterFrame.h"
#include "app/visualiser/CMyToolBar.h"
#include "learn/rise/vekRISELD.h"
#include "runtime/NumberText.h"
#include "runtime/PrivateRunFolder.h"
#include "support/QtApplication.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/views/CLeftPaneFormView.h"
#include "visualiser/views/CMyScrollView.h"
#include "visualiser/views/CPCVisualizer.h"

namespace {

// Learns a model from sourceData() and shows it in a form that belongs to the fixture and not to
// the application.
class RiseViewTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    qtApplication();
    start();
    model = learn(sourceData());
    ASSERT_NE(model, nullptr);
    // The tests pick rows up to 2 and delete up to two rules, so a model with hardly any rules
    // would make them meaningless.
    ASSERT_GE(model->GetRISELD()->getRuleCount(), 5);
    show(*model);
  }
  void TearDown() override {
    // The view is a member and is destroyed only after TearDown, so the document must let go of it
    // before the base tears down. shown stays null when SetUp failed before show().
    if (shown) shown->RemoveView(&view);
    ModelTest::TearDown();
  }
  // Called from SetUp and not from a constructor, so the override of a derived fixture takes
  // effect.
  virtual std::unique_ptr<vekDataSet> sourceData() const { return generatedDataSet(120); }
  CLD_RISEDoc* learn(std::unique_ptr<vekDataSet> data) {
    CDSDocument* source = dataSetDocument(std::move(data), "garden");
    // Queued before LearnFrom, which opens the parameter dialog.
    ui.scriptDialogOf<CRiseParams>([](CRiseParams& params) {
      params.removeNoWins = false;  // keeps enough rules to delete some
      return true;
    });
    return CLD_RISEDoc::LearnFrom(*source);
  }
  // The documents of the visualiser, in the order they opened.
  std::vector<CMainDoc*> visualisations() const {
    std::vector<CMainDoc*> documents;
    for (CDocument* document : app->GetVisualiserTemplate()->GetDocuments())
      documents.push_back(dynamic_cast<CMainDoc*>(document));
    return documents;
  }
  void show(CDocument& document) {
    parent.resize(600, 500);
    // The widget must exist before OnInitialUpdate fills it, and the document must be attached by
    // then, since the form takes its model from there. The lists can be looked up only after
    // CreateWidget.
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
      // Empty columns keep their separator: a head line with text in the first of three columns
      // becomes "R2 : IF||".
      for (int c = 0; c < list.columnCount(); ++c) row += (c ? "|" : "") + list.topLevelItem(r)->text(c);
      texts.push_back(row.toStdString());
    }
    return texts;
  }
  void press(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers the key directly and returns after it has been handled, so the list needs
    // no focus and the result can be checked at once.
    QApplication::sendEvent(rules, &event);
  }
  void select(int row) {
    // Cleared first, so that a following Delete acts on this row alone.
    rules->clearSelection();
    rules->topLevelItem(row)->setSelected(true);
  }
  // Before the widgets below: each test may be the first of its program.
  QApplication& qt = qtApplication();
  CLD_RISEDoc* model = nullptr;
  CDocument* shown = nullptr;
  QWidget parent;
  // Declared after parent, so it is destroyed before the widget that hosts it.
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

  // Making a row current, without a click, is enough to fill the details.
  rules->setCurrentItem(rules->topLevelItem(2));
  const std::vector<std::string> lines = rows(*details);
  ASSERT_EQ(lines.size(), 5u);  // the head, three attributes, the class
  EXPECT_EQ(lines.front(), "R2 : IF||");
  EXPECT_EQ(lines.back(), "Class is : " + learned.className(learned.getRule(2).classCode) + "||");
  // An attribute's line leaves the first column empty and has the name in the second, so it starts
  // with "|width|".
  EXPECT_EQ(lines[1].rfind("|width|", 0), 0u) << lines[1];
  for (std::size_t a = 1; a <= 3; ++a) {
    // Takes the third column, the text after the last separator: "|width|Unknown(Any value)" gives
    // "Unknown(Any value)".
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
  // Taking the deletion back also leaves the document unmodified, so there is nothing to save.
  EXPECT_FALSE(model->IsModified());
}

// The undo goes back one step: after deleting row 1 and then row 0, F12 brings back the second
// rule only, and the list equals its state after the first deletion.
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
  // The script copies the report into the test's variable while the dialog is up. The click
  // returns after the dialog has closed, so the text can be checked right away.
  ui.scriptDialogOf<CShowRules>([&report](CShowRules& dialog) {
    report = dialog.text;
    return true;
  });
  parent.findChild<QPushButton*>("showRules")->click();
  EXPECT_FALSE(report.empty());
  EXPECT_GT(ui.waitCount(), 0);
}

// Uses ModelTest, because the set-up of RiseViewTest always learns a model. The lists have to stay
// empty and the buttons disabled.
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
  // Locals are destroyed in reverse order, the view before the document, so the document must not
  // keep a pointer to it.
  document.RemoveView(&view);
}

TEST_F(RiseViewTest, AModelWithoutRulesShowsEmptyLists) {
  // The loop ends only because each Delete takes the first row out of the list.
  while (rules->topLevelItemCount() > 0) {
    select(0);
    press(Qt::Key_Delete);
  }
  EXPECT_EQ(model->GetRuleCount(), 0);
  EXPECT_EQ(text("ruleCount"), "0");
  EXPECT_EQ(details->topLevelItemCount(), 0);
  press(Qt::Key_F12);
  // F12 restores just the rule deleted last, and its five detail lines (head, three attributes,
  // class) appear without a selection by the test.
  EXPECT_EQ(rules->topLevelItemCount(), 1);
  EXPECT_EQ(details->topLevelItemCount(), 5);
}

namespace {

// The numbers n of the pairs R<n>.NAME in the program's private folder.
std::set<int> visualisedPairs() {
  // An ordered set, so the caller finds the highest number at rbegin(). regex_match needs the
  // whole name to fit: "R12.NAME" gives 12, "R12.NAME.old" gives nothing.
  std::set<int> numbers;
  const std::regex pair("R([0-9]+)\\.NAME");
  std::smatch match;
  for (const fs::directory_entry& entry : fs::directory_iterator(privateRunFolder())) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, match, pair)) numbers.insert(std::stoi(match[1]));
  }
  return numbers;
}

}  // namespace

TEST_F(RiseViewTest, VisualizeWritesTheTrainingSetAsR1ThenR2IntoThePrivateFolder) {
  // Visualize has not run yet in this program when no pair is there (as under ctest).
  const std::set<int> before = visualisedPairs();
  // Other tests of the same program may have visualised already: with pairs 1 and 2 present, the
  // two clicks below must write 3 and 4.
  const int first = before.empty() ? 1 : *before.rbegin() + 1;
  auto* visualize = parent.findChild<QPushButton*>("visualize");
  ASSERT_TRUE(visualize->isEnabled());
  visualize->click();
  visualize->click();
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().front();

  const fs::path folder = privateRunFolder();
  for (int n : {first, first + 1})
    for (const char* extension : {".NAME", ".DATA"}) {
      const std::string name = "R" + std::to_string(n) + extension;
      EXPECT_TRUE(fs::exists(folder / name)) << name;
      EXPECT_FALSE(fs::exists(name)) << name;  // never in the current directory
    }
  const std::vector<CMainDoc*> shown = visualisations();
  ASSERT_EQ(shown.size(), 2u);
  for (std::size_t i : {0u, 1u}) {
    // The document's path ends in ".name" in small letters, while the files are looked up with
    // capital extensions.
    EXPECT_EQ(shown[i]->GetPathName(), (folder / ("R" + std::to_string(first + int(i)) + ".name")).string());
    EXPECT_EQ(shown[i]->GetTitle(), "Visualisation of " + model->GetTitle());
    EXPECT_EQ(shown[i]->GetModel()->getInstanceCount(), 120u);
    EXPECT_EQ(shown[i]->GetModel()->getRules().size(), std::size_t(model->GetRISELD()->getRuleCount()));
  }
}

namespace {

// A training set whose second feature is hidden: the rules do not test it, but the pair
// the visualiser reads holds it.
class RiseViewOfHiddenFeatureTest : public RiseViewTest {
 protected:
  std::unique_ptr<vekDataSet> sourceData() const override {
    std::unique_ptr<vekDataSet> data = generatedDataSet(120);
    // Feature 1 is "height", which leaves the learner "width" and "shade".
    data->getFeatures().hideFeature(1);
    return data;
  }
};

// Attribute names that share their first letters.
class RiseViewOfLongNamesTest : public RiseViewTest {
 protected:
  std::unique_ptr<vekDataSet> sourceData() const override {
    std::unique_ptr<vekDataSet> data = generatedDataSet(120);
    const char* names[] = {"sepallength", "sepalwidth", "handicapped-infants"};
    for (int f = 0; f < 3; ++f) data->getFeatures().getFeature(f)->setName(names[f]);
    return data;
  }
};

}  // namespace

// The two sides number their features differently: the learner has width 0 and shade 1, the
// visualiser has width 0, height 1, shade 2 and the class 3. Condition 1 of a rule therefore has
// to arrive as bound 2.
TEST_F(RiseViewOfHiddenFeatureTest, VisualizeDrawsEveryRuleOverEveryFeatureOfTheVisualisersSet) {
  const vekRISELD& learned = *model->GetRISELD();
  ASSERT_EQ(learned.getAttributeCount(), 2);  // width and shade
  parent.findChild<QPushButton*>("visualize")->click();
  ASSERT_EQ(visualisations().size(), 1u);
  const CPCModel& data = *visualisations().front()->GetModel();
  const rtzFVectorTS& set = data.getTrainingSet();
  ASSERT_EQ(data.getAttributeCount(), 4u);  // width, height, shade and the class kind
  ASSERT_EQ(data.getRules().size(), std::size_t(learned.getRuleCount()));

  int boundedWidths = 0, shades = 0;
  for (int r = 0; r < learned.getRuleCount(); ++r) {
    const RISERule& rule = learned.getRule(r);
    const CPCRule& band = data.getRules()[std::size_t(r)];
    ASSERT_EQ(band.size(), 4u);
    // No rule tests the hidden height, so its axis must stay unbounded in every band.
    EXPECT_FALSE(band.bound(1).hasLower() || band.bound(1).hasUpper()) << "rule " << r;
    const RISECondition& width = rule.conditions[0];
    if (width.any) {
      EXPECT_FALSE(band.bound(0).hasLower() || band.bound(0).hasUpper());
    } else {
      ++boundedWidths;
      EXPECT_EQ(band.bound(0).lower, width.lower);
      EXPECT_EQ(band.bound(0).upper, width.upper);
    }
    const RISECondition& shade = rule.conditions[1];
    if (shade.any) {
      EXPECT_FALSE(band.bound(2).hasLower());
    } else {
      ++shades;
      ASSERT_TRUE(band.bound(2).hasLower());
      // A nominal value becomes a band of a single code, with equal ends. The codes of the two
      // sets need not agree, so the next check compares their texts.
      EXPECT_EQ(band.bound(2).upper, band.bound(2).lower);
      EXPECT_EQ(set.getCode(2, std::size_t(band.bound(2).lower)), learned.getAttribute(1).codeText(shade.value));
    }
    // The class is matched by name for the same reason.
    EXPECT_EQ(set.getLabelName(rtzLabel(band.bound(3).lower)), learned.className(rule.classCode));
    EXPECT_EQ(band.bound(3).upper, band.bound(3).lower);
  }
  // Without these counts the test would pass on rules that leave both attributes open.
  EXPECT_GT(boundedWidths, 0);
  EXPECT_GT(shades, 0);
}

TEST_F(RiseViewTest, AFailedVisualizeSaysWhyAndOpensNoRules) {
  const fs::path folder = privateRunFolder();
  const fs::path away = folder.string() + "-away";
  // A feature named like a schema statement: "#class" ends the visualiser's reading of the
  // schema too early, "#codes" makes it skip the features up to the next code list's end.
  const auto renamed = [](const char* name) {
    std::unique_ptr<vekDataSet> data = generatedDataSet(120);
    data->getFeatures().getFeature(1)->setName(name);
    return data;
  };
  // The model comes from a function, so that renaming the folder or learning happens in the case's
  // own turn and not while the table is built.
  struct Case {
    const char* what;
    std::function<CLD_RISEDoc*()> model;
    std::string message;
  };
  const Case cases[] = {
      {"unwritable folder",
       [&] {
         fs::rename(folder, away);
         return model;
       },
       // then the pair's file in the folder that is gone (a number follows the R) and why
       "Error opening the NAME-file\n" + (folder / "R").string()},
      {"unreadable pair", [&] { return learn(renamed("#class")); },
       "Error reading the knowledge base:\nno real feature under the #class statement found"},
      {"attribute not in the visualiser's set", [&] { return learn(renamed("#codes")); },
       "The rules cannot be shown in the visualiser: no real feature under the #class statement found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clearRecords();
    CLD_RISEDoc* learned = c.model();
    ASSERT_NE(learned, nullptr);
    // Models learned here are not shown in the fixture's view, so the form is taken from the
    // document itself.
    auto& form = dynamic_cast<CLD_RISEView&>(*learned->GetViews().front());
    runCommandGuarded([&] { form.OnVisualize(); });
    // Put back before any assertion can leave the loop, since later tests need the private folder.
    if (fs::exists(away)) fs::rename(away, folder);
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    // Only the beginning is compared, because the first message goes on with the pair's number and
    // the reason.
    EXPECT_EQ(ui.messageTexts().front().substr(0, c.message.size()), c.message);
    EXPECT_TRUE(visualisations().empty());
  }
}

namespace {

// The workbench in its main window with a RISE model learned from the orchard sample,
// shown in its form.
class RiseVisualizeWindowTest : public ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    ui.scriptDialogOf<CRiseParams>([](CRiseParams&) { return true; });
    model = CLD_RISEDoc::LearnFrom(*orchard);
    ASSERT_NE(model, nullptr);
    // Lets the events posted while the windows opened take effect before the test uses the form.
    QCoreApplication::processEvents();
  }
  CLD_RISEDoc* model = nullptr;
};

}  // namespace

TEST_F(RiseVisualizeWindowTest, VisualizeOpensTheVisualiserInItsRulesModeWithTheRuleAsABand) {
  auto& form = dynamic_cast<CLD_RISEView&>(*model->GetViews().front());
  form.GetWidget()->findChild<QPushButton*>("visualize")->click();
  ASSERT_TRUE(ui.messages().empty()) << ui.messageTexts().front();
  const std::vector<CDocument*> documents = app->GetVisualiserTemplate()->GetDocuments();
  ASSERT_EQ(documents.size(), 1u);
  auto& shown = dynamic_cast<CMainDoc&>(*documents.front());
  auto* frame = dynamic_cast<C3WaySplitterFrame*>(shown.GetFrames().front());
  ASSERT_NE(frame, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame->windowTitle().toStdString(), "Visualisation of " + model->GetTitle());
  EXPECT_TRUE(frame->isMaximized());
  EXPECT_EQ(frame->mode(), CVisualiserFrame::Rules);
  const QComboBox& classes = *frame->GetToolBar()->classCombo();
  // "All Classes" and the three classes of the orchard sample.
  ASSERT_EQ(classes.count(), 4);
  EXPECT_EQ(classes.itemText(0), "All Classes");
  EXPECT_EQ(classes.itemText(3), "overripe");
  const int rules = model->GetRISELD()->getRuleCount();
  ASSERT_GT(rules, 0);
  ASSERT_EQ(frame->GetLeftPane()->GetRows().size(), std::size_t(rules));

  // The first rule, chosen in the visualiser's list, is a grey band between its edges.
  frame->GetLeftPane()->OnDoubleClick(0);
  QCoreApplication::processEvents();
  const CPCModel& data = *shown.GetModel();
  ASSERT_EQ(data.getSelectedRule(), 0);
  const std::vector<int> lower = data.ruleLowerPositions(), upper = data.ruleUpperPositions();
  const CPCVisualizer& drawing = *frame->GetScrollView()->GetVisualizer();
  // The middle of the band on an axis.
  const auto middleAt = [&](std::size_t axis) {
    // Positions count upwards from the baseline while y grows downwards. With a baseline of 300
    // and edges at 40 and 60, the middle lies at y = 250.
    return QPoint(drawing.axisX(axis), drawing.baseline() - (lower[axis] + upper[axis]) / 2);
  };
  QWidget* canvas = static_cast<QScrollArea*>(frame->GetScrollView()->GetWidget())->widget();
  // grab() renders the whole canvas, including what is scrolled out of sight.
  const QImage picture = canvas->grab().toImage();
  int grey = 0;
  // Visits neighbouring axes in pairs, so three axes give the gaps 0-1 and 1-2.
  for (std::size_t axis = 0; axis + 1 < lower.size(); ++axis) {
    // Halfway between two axes the sample is clear of the axis lines. Seventeen pixels are read
    // across that point, and a single grey one in any gap is enough, so other lines drawn over the
    // band do no harm.
    const QPoint middle = (middleAt(axis) + middleAt(axis + 1)) / 2;
    for (int dx = -8; dx <= 8; ++dx) grey += picture.pixelColor(middle + QPoint(dx, 0)) == QColor(128, 128, 128);
  }
  EXPECT_GT(grey, 0);
  EXPECT_TRUE(ui.messages().empty()) << ui.messageTexts().front();
}

TEST_F(RiseViewOfLongNamesTest, TheDetailsShowTheNamesWholeAndTheSelectedRuleStandsOut) {
  parent.show();
  rules->setCurrentItem(rules->topLevelItem(1));
  details->setFocus();  // the rule list keeps its selection without the focus
  const QFontMetrics metrics(details->font());
  // Rows 1 to 3 are the attributes; row 0 is the head and has no name in column 1.
  for (int r = 1; r <= 3; ++r)
    EXPECT_GT(details->columnWidth(1), metrics.horizontalAdvance(details->topLevelItem(r)->text(1)))
        << details->topLevelItem(r)->text(1).toStdString();

  const QImage picture = rules->viewport()->grab().toImage();
  // Four pixels inside the right edge of the row, or of the picture if that is narrower, to hit
  // the background and not the text.
  const int x = std::min(picture.width(), rules->visualItemRect(rules->topLevelItem(1)).right()) - 4;
  const QColor background = picture.pixelColor(x, rules->visualItemRect(rules->topLevelItem(1)).center().y());
  const QColor unselected = picture.pixelColor(x, rules->visualItemRect(rules->topLevelItem(0)).center().y());
  // Lightness runs from 0 to 255. Backgrounds of 255 and 200 differ by 55 and would be too alike;
  // row 0, which is not selected, serves as the reference.
  EXPECT_GT(std::abs(background.lightness() - unselected.lightness()), 60)
      << background.name().toStdString() << " on " << unselected.name().toStdString();
}
