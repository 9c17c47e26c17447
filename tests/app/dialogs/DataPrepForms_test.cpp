// The windows of the data-preparation dialogs: controls, validation messages, OK and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/CDSDocument.h"
#include "app/dialogs/CleaningForms.h"
#include "app/dialogs/DiscretizationForms.h"
#include "app/dialogs/ExampleMovingForms.h"
#include "app/dialogs/FeaturesForm.h"
#include "dataset/vekDataSet.h"
#include "docview/ScriptedUIServices.h"
#include "support/QtApplication.h"

namespace {

// Drives the data-preparation forms through their child widgets, found by object name, and then
// reads the data object that each form was built on. Most forms are never shown: clicks and text
// changes work on hidden widgets, and OK runs the validation at once. Messages go to the fixture's
// recorder, which is filled over the whole test, so their order matters too.
class FormTest : public ::testing::Test {
 protected:
  // Qt needs its application object before the first widget is built.
  void SetUp() override { qtApplication(); }
  // Finds a child by type and object name; a child of that name but another type counts as
  // missing. The failed expectation names the control, but the null pointer is still returned and
  // the caller will dereference it.
  template <class W>
  static W* control(QWidget& form, const char* name) {
    W* widget = form.findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // QLineEdit::setText() emits textChanged but not textEdited, so only handlers of the former
  // notice this change.
  static void setText(QWidget& form, const char* name, const char* text) {
    control<QLineEdit>(form, name)->setText(text);
  }
  // Presses OK; true when the dialog closed with it.
  static bool ok(QDialog& form) {
    // click() runs the handlers before it returns, so the result can be read on the next line.
    // QDialog keeps its last result, so a refusal shows up only while no earlier OK was accepted.
    form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    return form.result() == QDialog::Accepted;
  }
  static void cancel(QDialog& form) { form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click(); }
  // The texts of all messages since the test began, oldest first; later checks therefore look at
  // back() or at the whole sequence.
  std::vector<std::string> messages() const { return ui.messageTexts(); }

  ScriptedUIServices ui;
};

// A, B visible, C hidden, D the class.
vekFeatureAttrSet abcd() {
  vekFeatureAttrSet schema;
  schema.addFeature("A", vekFeatureAttr::Continuous, 1.0);
  schema.addFeature("B", vekFeatureAttr::Nominal, 0.5, std::make_unique<vekCodeList>(vekCodeList{"p", "q"}));
  schema.addFeature("C", vekFeatureAttr::Continuous, 1.0);
  schema.addFeature("D", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"x", "y"}));
  // Indexes count from 0 in order of adding: 2 is C and 3 is D.
  schema.hideFeature(2);
  schema.setClassFeature(3);
  return schema;
}

// The first column from top to bottom, that is the order on screen, which can differ from the
// order in the schema.
std::vector<std::string> listTexts(QTreeWidget& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.topLevelItemCount(); ++i) texts.push_back(list.topLevelItem(i)->text(0).toStdString());
  return texts;
}

}  // namespace

TEST_F(FormTest, TheStructureDialogListsEditsAndRefusesBadNamesAndWeights) {
  // The form works on this object, so it is declared first and can be read after OK.
  CFeaturesDlg data(abcd());
  FeaturesForm form(data, nullptr);
  auto* list = control<QTreeWidget>(form, "features");
  EXPECT_EQ(listTexts(*list), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The type column shows a letter: this "D" says that B is discrete and has nothing to do with
  // the feature D.
  EXPECT_EQ(list->topLevelItem(1)->text(1), "D");
  EXPECT_EQ(list->topLevelItem(1)->text(2), "0.5");
  EXPECT_EQ(control<QLineEdit>(form, "name")->text(), "A");
  EXPECT_TRUE(control<QRadioButton>(form, "Visible")->isChecked());
  // A is selected at the start. It is continuous, so it has no codes to edit, and it is first, so
  // it cannot move up.
  EXPECT_FALSE(control<QListWidget>(form, "codes")->isEnabled());
  EXPECT_FALSE(control<QPushButton>(form, "up")->isEnabled());

  // A weight above 1 keeps the selection on A, with a message.
  setText(form, "weight", "1.5");
  // Leaving a feature first checks its fields; the refused weight makes the list go back to A.
  list->setCurrentItem(list->topLevelItem(3));
  EXPECT_EQ(control<QLineEdit>(form, "name")->text(), "A");
  EXPECT_EQ(messages(), std::vector<std::string>{"The weight of a feature must lie between 0 and 1."});
  setText(form, "weight", "-1");  // stored as 0
  list->setCurrentItem(list->topLevelItem(3));
  EXPECT_EQ(list->topLevelItem(0)->text(2), "0");
  EXPECT_EQ(control<QLineEdit>(form, "type")->text(), "Discrete");
  EXPECT_TRUE(control<QRadioButton>(form, "Label")->isChecked());

  // Insert in the code list adds one row at a time; its text becomes a new code.
  auto* codes = control<QListWidget>(form, "codes");
  // Two presses on two codes give three rows, not four: no second row is added while the first new
  // one is still empty.
  for (int i = 0; i < 2; ++i) {
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // The event goes straight to the list, so the key works although the form is hidden and has no
    // focus.
    QCoreApplication::sendEvent(codes, &insert);
  }
  EXPECT_EQ(codes->count(), 3);
  // Changing the item's text stands in for typing and reaches the working copy without OK.
  codes->item(2)->setText("z");
  EXPECT_EQ(data.GetWorkingCopy().getFeature(3)->getCodes()->texts(), (std::vector<std::string>{"x", "y", "z"}));

  // Label for A: D is shown again, at the end of the visible order.
  list->setCurrentItem(list->topLevelItem(0));
  control<QRadioButton>(form, "Label")->click();
  // The visible features come first in their own order, then the rest by index. At the start that
  // was A, B and then C (2), D (3); now it is B, D and then A (0), C (2).
  EXPECT_EQ(listTexts(*list), (std::vector<std::string>{"B", "D", "A", "C"}));

  // A duplicate name keeps the dialog open.
  setText(form, "name", "B");
  EXPECT_FALSE(ok(form));
  EXPECT_EQ(messages().back(), "Another feature is already named \"B\".");
  // A name of spaces counts as empty here, unlike in the noisy-column dialog.
  setText(form, "name", "  ");
  EXPECT_FALSE(ok(form));
  EXPECT_EQ(messages().back(), "A feature must have a name.");
  setText(form, "name", "A2");
  EXPECT_TRUE(ok(form));
  // Only the display order changed: the former A is still feature 0, and the class index points to
  // it.
  EXPECT_EQ(data.GetWorkingCopy().getFeature(0)->getName(), "A2");
  EXPECT_EQ(data.GetWorkingCopy().getClassIndex(), 0);
}

TEST_F(FormTest, UpAndDownMoveAVisibleFeatureWithinTheVisibleOrder) {
  CFeaturesDlg data(abcd());
  FeaturesForm form(data, nullptr);
  auto* list = control<QTreeWidget>(form, "features");
  // Only A and B are visible, so one step takes A to the end. The selection moves with it, and the
  // button is then disabled.
  control<QPushButton>(form, "down")->click();
  EXPECT_EQ(listTexts(*list), (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_EQ(control<QLineEdit>(form, "name")->text(), "A");
  EXPECT_FALSE(control<QPushButton>(form, "down")->isEnabled());
  control<QPushButton>(form, "up")->click();
  EXPECT_EQ(listTexts(*list), (std::vector<std::string>{"A", "B", "C", "D"}));
  list->setCurrentItem(list->topLevelItem(2));  // C is hidden: it does not move
  EXPECT_FALSE(control<QPushButton>(form, "up")->isEnabled());
  cancel(form);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// Besides the refusal, this pins the default choices and shows that a distance button writes to
// the data as soon as it is clicked.
TEST_F(FormTest, TheClusterDialogRefusesANegativeCoefficientAndKeepsTheAdvancedValues) {
  CInputClusterDialog data;
  ClusterForm form(data, nullptr);
  EXPECT_TRUE(control<QRadioButton>(form, "distance3")->isChecked());
  EXPECT_TRUE(control<QRadioButton>(form, "priority1")->isChecked());
  EXPECT_EQ(control<QComboBox>(form, "formula")->currentIndex(), 3);
  control<QRadioButton>(form, "distance4")->click();
  EXPECT_EQ(data.distanceType, 4);
  // The coefficient is checked only with this box on; otherwise -1 would pass.
  control<QCheckBox>(form, "nearestDistanceStop")->setChecked(true);
  setText(form, "coefficient", "-1");
  EXPECT_FALSE(ok(form));
  EXPECT_EQ(messages(), std::vector<std::string>{"DBN coefficent must be positive"});
  // Zero is the lowest accepted value, whatever the wording of the message suggests.
  setText(form, "coefficient", "0");
  EXPECT_TRUE(ok(form));
  EXPECT_TRUE(data.nearestDistanceStop);
  EXPECT_EQ(data.nearestCoefficient, 0.0);
}

TEST_F(FormTest, TheAdvancedDialogsParameterFollowsTheInitialMethod) {
  CInputMVDMAdvancedDialog data;
  MVDMAdvancedForm form(data, nullptr);
  auto* label = form.findChild<QLineEdit*>("parameter");
  EXPECT_FALSE(label->isEnabled());
  // isVisibleTo() tells whether the control would show if the form did; isVisible() would be false
  // for every control of a hidden form.
  EXPECT_FALSE(control<QComboBox>(form, "criterion")->isVisibleTo(&form));
  control<QComboBox>(form, "initial")->setCurrentIndex(CInputMVDMAdvancedDialog::InitialCentralElements);
  EXPECT_TRUE(label->isEnabled());
  EXPECT_TRUE(control<QComboBox>(form, "criterion")->isVisibleTo(&form));
  control<QComboBox>(form, "initial")->setCurrentIndex(CInputMVDMAdvancedDialog::InitialEqualWidth);
  EXPECT_FALSE(control<QComboBox>(form, "criterion")->isVisibleTo(&form));
  // With equal width the criterion is hidden again, but the parameter is still read and stored.
  setText(form, "parameter", "4");
  EXPECT_TRUE(ok(form));
  EXPECT_EQ(data.initialMethod, CInputMVDMAdvancedDialog::InitialEqualWidth);
  EXPECT_EQ(data.initialParameter, 4.0);
  // The form has been accepted without touching this value, so the default must come through
  // unchanged.
  EXPECT_EQ(data.cutPercent, 93.0);
}

TEST_F(FormTest, EntropyAndCentresDialogs) {
  CInputEntropyDialog entropy;
  EntropyForm entropyForm(entropy, nullptr);
  EXPECT_TRUE(control<QRadioButton>(entropyForm, "kind1")->isChecked());
  control<QRadioButton>(entropyForm, "kind2")->click();
  EXPECT_TRUE(ok(entropyForm));
  EXPECT_EQ(entropy.kind, 2);

  CInputCentersClustering centres;
  // Criterion 0 uses the multiplier and criterion 1 does not, so the field follows the combo box.
  // 3.0 is shown as "3".
  centres.criterion = 0;
  centres.multiplier = 3.0;
  CentersForm centresForm(centres, nullptr);
  auto* multiplier = control<QLineEdit>(centresForm, "multiplier");
  EXPECT_EQ(multiplier->text(), "3");
  EXPECT_TRUE(multiplier->isEnabled());
  control<QComboBox>(centresForm, "criterion")->setCurrentIndex(1);
  EXPECT_FALSE(multiplier->isEnabled());
  EXPECT_TRUE(ok(centresForm));
  EXPECT_EQ(centres.criterion, 1);
}

TEST_F(FormTest, TheOutlierDialogsEnableTheLimitOfTheChosenMethod) {
  COutlyaersDlg whole;
  OutliersForm wholeForm(whole, nullptr);
  // Without mvdmAllowed the MVDM method cannot be chosen, which leaves the frequency limit as the
  // active field.
  EXPECT_FALSE(control<QRadioButton>(wholeForm, "byMVDM")->isEnabled());
  EXPECT_TRUE(control<QLineEdit>(wholeForm, "frequencyLimit")->isEnabled());
  setText(wholeForm, "frequencyLimit", "120");
  EXPECT_FALSE(ok(wholeForm));
  EXPECT_EQ(messages(), std::vector<std::string>{"Please enter a number between 0 and 100."});
  setText(wholeForm, "frequencyLimit", "12");
  control<QCheckBox>(wholeForm, "moveToNewDataSet")->setChecked(true);
  EXPECT_TRUE(ok(wholeForm));
  EXPECT_EQ(whole.frequencyLimit, 12.0);
  EXPECT_TRUE(whole.moveToNewDataSet);

  COutlayersDlg_Discr column;
  // Set before the form is built, so that the MVDM button can be chosen below.
  column.mvdmAllowed = true;
  OutliersForm columnForm(column, nullptr);
  EXPECT_TRUE(control<QLineEdit>(columnForm, "frequencyLimit")->isEnabled());
  EXPECT_FALSE(control<QLineEdit>(columnForm, "deviations")->isEnabled());
  // Choosing the other method swaps the two limits: the frequency field is disabled and the
  // deviations field enabled.
  control<QRadioButton>(columnForm, "byMVDM")->click();
  EXPECT_FALSE(control<QLineEdit>(columnForm, "frequencyLimit")->isEnabled());
  EXPECT_TRUE(control<QLineEdit>(columnForm, "deviations")->isEnabled());
  EXPECT_TRUE(ok(columnForm));
  EXPECT_EQ(column.discreteMethod, COutlyaersDlg::ByMVDM);

  CReplaceMissing replace;
  replace.mvdmAllowed = false;
  ReplaceMissingForm replaceForm(replace, nullptr);
  EXPECT_FALSE(control<QCheckBox>(replaceForm, "useMVDM")->isEnabled());
  control<QCheckBox>(replaceForm, "newDataSet")->setChecked(true);
  // The box was ticked, but Cancel leaves the data as it was.
  cancel(replaceForm);
  EXPECT_FALSE(replace.newDataSet);
}

TEST_F(FormTest, TheNoisyColumnDialogChecksItsRangesNameAndBounds) {
  CAddNoisyColumn data;
  // The type is set before the form is built and decides whether the bounds or the value list
  // appear.
  data.type = CAddNoisyColumn::Continuous;
  NoisyColumnForm form(data, nullptr);
  EXPECT_TRUE(control<QLineEdit>(form, "minimum")->isVisibleTo(&form));
  EXPECT_FALSE(form.findChild<QWidget*>("valuesBox")->isVisibleTo(&form));
  setText(form, "weight", "1.5");
  EXPECT_FALSE(ok(form));
  setText(form, "weight", "1");
  setText(form, "name", "");
  EXPECT_FALSE(ok(form));
  // Spaces pass the name check, so this OK gets as far as the bounds, where a minimum of 2 is not
  // below the untouched maximum.
  setText(form, "name", "   ");
  setText(form, "minimum", "2");
  EXPECT_FALSE(ok(form));
  EXPECT_EQ(data.GetFailedField(), "maximum");  // the control the focus goes to
  // Three refused attempts give three messages: validation stops at the first problem it finds.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Please enter a number between 0 and 1.", "A valid name must be specified",
                                      "Max value must be greater then min"}));
  // A discrete column does not compare the bounds.
  control<QRadioButton>(form, "discrete")->click();
  EXPECT_FALSE(control<QLineEdit>(form, "minimum")->isVisibleTo(&form));
  // The minimum is still 2, which was refused a moment ago for a continuous column.
  EXPECT_TRUE(ok(form));
  EXPECT_EQ(data.type, CAddNoisyColumn::Discrete);
  // The name is stored as typed, without trimming.
  EXPECT_EQ(data.name, "   ");
  EXPECT_EQ(data.valueWords(), (std::vector<std::string>{"v1", "v2"}));
}

TEST_F(FormTest, TheNoiseDialogNeedsAListedFeature) {
  // The dialog data holds pointers to these features, so the schema has to outlive it.
  vekFeatureAttrSet schema = abcd();
  // D is passed before B, so the sorted list cannot simply repeat the input order.
  CAddNoiseData data({schema.getFeature(3), schema.getFeature(1)});
  data.chosen = schema.getFeature(3);
  NoiseDataForm form(data, nullptr);
  auto* feature = control<QComboBox>(form, "feature");
  EXPECT_EQ(feature->itemText(0), "B");  // sorted
  EXPECT_EQ(feature->currentText(), "D");
  // The combo box can be edited, so its text may match no feature; OK then refuses rather than
  // keeping the earlier choice.
  feature->setEditText("nothing");
  EXPECT_FALSE(ok(form));
  EXPECT_EQ(messages(), std::vector<std::string>{"Feature not selected"});
  feature->setCurrentIndex(0);
  setText(form, "noisePercent", "25");
  EXPECT_TRUE(ok(form));
  // After sorting, entry 0 is B, which is feature 1 of the schema.
  EXPECT_EQ(data.chosen, schema.getFeature(1));
  EXPECT_EQ(data.noisePercent, 25.0);
}

TEST_F(FormTest, TheStructureListGivesSevenTenthsOfItsSpareWidthToTheNames) {
  const struct {
    int client, type;
    std::pair<int, int> widths;
  } cases[] = {{243, 40, {140, 60}}, {53, 40, {7, 3}}, {20, 40, {7, 3}}};
  for (const auto& c : cases) EXPECT_EQ(FeaturesForm::SpareColumnWidths(c.client, c.type), c.widths) << c.client;

  vekFeatureAttrSet schema;
  for (const char* name : {"handicapped-infants", "water-project-cost-sharing", "el-salvador-aid"})
    schema.addFeature(name, vekFeatureAttr::Continuous, 1.0);
  CFeaturesDlg data(schema);
  FeaturesForm form(data, nullptr);
  // Shown for real, because the viewport has its final width only after layout.
  form.show();
  auto* list = control<QTreeWidget>(form, "features");
  const int client = list->viewport()->width();
  const auto [feature, weight] = FeaturesForm::SpareColumnWidths(client, list->columnWidth(1));
  EXPECT_EQ(list->columnWidth(0), feature);
  EXPECT_EQ(list->columnWidth(2), weight);
  EXPECT_GE(list->columnWidth(1), list->header()->sectionSizeHint(1));  // "Type" whole
  // The wider name column must hold this long name without cutting it.
  EXPECT_GT(feature, list->fontMetrics().horizontalAdvance("handicapped-infants"));
}

TEST_F(FormTest, TheNoiseDialogSortsItsFeaturesRegardlessOfCase) {
  vekFeatureAttrSet schema;
  for (const char* name : {"Zed", "beta", "alpha", "Beta"}) schema.addFeature(name, vekFeatureAttr::Continuous, 1.0);
  CAddNoiseData data({schema.getFeature(0), schema.getFeature(1), schema.getFeature(2), schema.getFeature(3)});
  NoiseDataForm form(data, nullptr);
  auto* feature = control<QComboBox>(form, "feature");
  std::vector<std::string> texts;
  for (int i = 0; i < feature->count(); ++i) texts.push_back(feature->itemText(i).toStdString());
  // "beta" and "Beta" are equal without case and keep the order in which they were passed.
  EXPECT_EQ(texts, (std::vector<std::string>{"alpha", "beta", "Beta", "Zed"}));
  feature->setCurrentIndex(3);
  EXPECT_TRUE(ok(form));
  // The last entry is "Zed", which was added first: the choice follows the feature and not its
  // position in the list.
  EXPECT_EQ(data.chosen, schema.getFeature(0));
}

TEST_F(FormTest, TheNoiseDialogChoosesThePickedOfTwoFeaturesThatShareAName) {
  vekFeatureAttrSet schema = abcd();
  // Two entries now read "B", so looking up the chosen text could not tell them apart.
  schema.getFeature(3)->setName("B");
  CAddNoiseData data({schema.getFeature(1), schema.getFeature(3)});
  NoiseDataForm form(data, nullptr);
  auto* feature = control<QComboBox>(form, "feature");
  // Both entries are picked in turn, so a form that always took the first match would fail.
  for (int i : {1, 0}) {
    feature->setCurrentIndex(i);
    EXPECT_TRUE(ok(form)) << i;
    // Each entry carries its feature's pointer as item data, and that pointer must become the
    // choice.
    EXPECT_EQ(data.chosen, feature->itemData(i).value<void*>()) << i;
  }
}

TEST_F(FormTest, TheSplitDialogReadsTheShareInTheChosenUnit) {
  CDataSetDplitDlg data(10);
  SplitForm form(data, nullptr);
  // The default share of two thirds, shown in percent.
  EXPECT_EQ(control<QLineEdit>(form, "share")->text(), "66.6667");
  control<QComboBox>(form, "unit")->setCurrentIndex(CDataSetDplitDlg::Examples);
  EXPECT_EQ(control<QLineEdit>(form, "share")->text(), "66.6667");  // not converted
  // In examples the limit is one below the number of examples, so 10 of 10 is refused and 9 gives
  // 9 / 10 = 0.9.
  setText(form, "share", "10");
  EXPECT_FALSE(ok(form));
  EXPECT_EQ(data.GetFailedField(), "share");
  EXPECT_EQ(messages(), std::vector<std::string>{"Please enter an integer between 0 and 9."});
  setText(form, "share", "9");
  control<QRadioButton>(form, "stratified")->click();
  EXPECT_TRUE(ok(form));
  EXPECT_DOUBLE_EQ(data.share, 0.9);
  EXPECT_EQ(data.splitter, CDataSetDplitDlg::Stratified);
}

TEST_F(FormTest, TheClassSplitDialogShowsWhatEachShareInserts) {
  vekDataSet data;
  data.addFeature("x", vekFeatureAttr::Continuous, 1.0);
  data.addFeature("c", vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(vekCodeList{"a", "b"}));
  data.setClassIndex(1);
  // Five examples of class "a" and one of "b".
  for (double label : {0, 0, 0, 0, 0, 1}) {
    vekSample sample(2);
    sample[0] = 1;
    sample[1] = label;
    data.addItem(sample, 1.0);
  }
  CClassSplitDlg dialog(data);
  ClassSplitForm form(dialog, nullptr);
  auto* table = control<QTableWidget>(form, "classes");
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), "30");
  EXPECT_EQ(table->item(0, 1)->text(), "a");
  EXPECT_EQ(table->item(0, 2)->text(), "5");
  // The last column is the share times the count: 30 percent of 5 is 1.5, shown without rounding.
  EXPECT_EQ(table->item(0, 3)->text(), "1.5");
  table->item(0, 0)->setText("150");
  // 150 is limited to 100 percent, so all 5 are inserted; the cell is recalculated as soon as the
  // text changes.
  EXPECT_EQ(table->item(0, 3)->text(), "5");
  table->item(1, 0)->setText(" ");
  // Blank text does not count as 0: the earlier value is put back.
  EXPECT_EQ(table->item(1, 0)->text(), "30");  // refused
  EXPECT_TRUE(ok(form));
  // Each pair holds the class value and its share as a fraction; "b" keeps the default of 0.3.
  EXPECT_EQ(dialog.shares, (std::vector<std::pair<double, double>>{{0, 1.0}, {1, 0.3}}));
}

TEST_F(FormTest, WithoutCandidatesTheDestinationCannotBeAnotherDataSet) {
  CDSDocument source;
  // No other data set is offered as a target, so deleting is the choice at the start.
  source.SetDataSet(std::make_unique<vekDataSet>());
  CSelectDSDestination data(source);
  DestinationForm form(data, nullptr);
  EXPECT_FALSE(control<QRadioButton>(form, "moveTo")->isEnabled());
  EXPECT_TRUE(control<QRadioButton>(form, "delete")->isChecked());
  EXPECT_FALSE(control<QLineEdit>(form, "title")->isEnabled());
  // The title belongs to a new data set only, so the field is enabled by this choice.
  control<QRadioButton>(form, "newDataSet")->click();
  EXPECT_TRUE(control<QLineEdit>(form, "title")->isEnabled());
  setText(form, "title", "x");
  EXPECT_FALSE(ok(form));  // silently
  EXPECT_TRUE(messages().empty());
  control<QRadioButton>(form, "delete")->click();
  EXPECT_TRUE(ok(form));
  // Deleting has no target document, so null is the expected answer after an accepted OK.
  EXPECT_EQ(data.GetDestination(), nullptr);
}
