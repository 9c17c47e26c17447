/*
 * Checks the form that builds its controls from a parameter list. Edits write their values into
 * the list, a factory choice rebuilds the controls nested under it, and OK closes the form only
 * when the values can be read. The tests find controls by parameter name in the live form and
 * compare what they show with what the list holds.
 */
#include "app/dialogs/ParamListForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>

#include "factory/FactoryBase.h"
#include "learn/KNNParaList.h"
#include "learn/NaiveBayesParaList.h"
#include "support/QtApplication.h"

namespace {

class ParamListFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    ensureFactoryTree();
  }
  // A rebuild can leave hidden controls of the same name behind, so the first visible one is
  // taken. isVisibleTo asks whether the control would show if the form did, so this also works on
  // a form that was never shown. Null means no visible control has the name.
  template <class W>
  W* control(QWidget& form, const char* name) {
    for (W* widget : form.findChildren<W*>(name))
      if (widget->isVisibleTo(&form)) return widget;
    return nullptr;
  }
  int visibleGroups(QWidget& form) {
    int count = 0;
    for (QGroupBox* group : form.findChildren<QGroupBox*>())
      if (group->isVisibleTo(&form)) ++count;
    return count;
  }
  // gtest makes a new fixture for each test, so a value stored by one test does not reach the
  // next.
  FactoryParams::KNNParaList list;
};

TEST_F(ParamListFormTest, AnInvalidNumberRevertsOnFocusLossAndAValidOneIsStored) {
  CParamListDlg data(list, "KNN Algorithm Parameters");
  ParamListForm form(data, nullptr);
  EXPECT_EQ(form.windowTitle(), "KNN Algorithm Parameters");
  QLineEdit* k = control<QLineEdit>(form, "k");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->text(), "1");
  k->setText("abc");
  // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent by hand.
  // editingFinished then stands for the loss of focus.
  emit k->textEdited("abc");
  emit k->editingFinished();
  EXPECT_EQ(k->text(), "1");
  k->setText("12abc");
  emit k->textEdited("12abc");
  emit k->editingFinished();
  // Leading digits are enough for a valid number: 12 is stored, while the text stays as it was
  // typed.
  EXPECT_EQ(k->text(), "12abc");
  EXPECT_EQ(list.k.getValue(), 12);
}

TEST_F(ParamListFormTest, AFactoryChoiceRebuildsTheNestedControlsAndRefitsTheDialog) {
  CParamListDlg data(list, "KNN Algorithm Parameters");
  ParamListForm form(data, nullptr);
  form.show();
  // The metric has one factory, so it shows its group without a list.
  EXPECT_EQ(control<QComboBox>(form, "metric"), nullptr);
  QComboBox* discretization = control<QComboBox>(form, "Initial discretization");
  ASSERT_NE(discretization, nullptr);
  EXPECT_EQ(discretization->currentText(), "None");
  const int groups = visibleGroups(form);
  const int height = form.sizeHint().height();
  // Picks an entry other than the current one, wherever "None" stands in the list.
  discretization->setCurrentIndex(discretization->currentIndex() == 0 ? 1 : 0);
  QCoreApplication::processEvents();
  EXPECT_NE(list.discretization.getChosen(), nullptr);
  EXPECT_GT(form.sizeHint().height(), height);
  // Looked up again, since the rebuild may have replaced the combo box the old pointer refers to.
  discretization = control<QComboBox>(form, "Initial discretization");
  discretization->setCurrentIndex(discretization->findText("None"));
  QCoreApplication::processEvents();
  EXPECT_EQ(list.discretization.getChosen(), nullptr);
  EXPECT_EQ(visibleGroups(form), groups);
  // Going back to "None" must give back the exact height, so no space is kept for the controls
  // that went.
  EXPECT_EQ(form.sizeHint().height(), height);
}

TEST_F(ParamListFormTest, TheDataSetVariantReadsItsCheckBoxOnOk) {
  CParamsListDlg_DS data(list, "KNN parameters", "Add noise to different data set");
  ParamListForm form(data, nullptr);
  ASSERT_NE(form.newDataSetBox(), nullptr);
  EXPECT_EQ(form.newDataSetBox()->text(), "Add noise to different data set");
  form.newDataSetBox()->setChecked(true);
  QLineEdit* k = control<QLineEdit>(form, "k");
  k->setText("x");
  emit k->textEdited("x");
  form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  // A QDialog's result is 0, the value of Rejected, until it is closed with another one, so the
  // refused OK leaves it unchanged.
  EXPECT_EQ(form.result(), QDialog::Rejected);  // still open
  k->setText("3");
  emit k->textEdited("3");
  form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(data.createNewDataSet);
  EXPECT_EQ(list.k.getValue(), 3);
}

}  // namespace

TEST_F(ParamListFormTest, TheDialogIsWiderThanItsTitle) {
  FactoryParams::NaiveBayesParaList bayes;
  CParamListDlg data(bayes, "Naive Bayes Algorithm Parameters");
  ParamListForm form(data, nullptr);
  form.show();
  QFont bold = form.font();
  bold.setBold(true);
  // The title and the three buttons of a title bar.
  EXPECT_GT(form.width(), QFontMetrics(bold).horizontalAdvance(form.windowTitle()) + 3 * form.fontMetrics().height());
}
