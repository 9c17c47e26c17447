/*
 * Checks the evaluation set-up, both as a plain data object and through its form. Values are
 * loaded from the profile when the object is built, changed by the test or by scripted user
 * actions, and judged by Validate, which also stores them. Profile entries and default seeds must
 * therefore be in place before a CTestAlgo is constructed.
 */
#include "app/evaluation/CTestAlgo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/AppFixture.h"
#include "app/dialogs/TestAlgoForm.h"
#include "support/ModalDialog.h"
#include "support/QtApplication.h"

namespace {

class TestAlgoTest : public AppTest {
 protected:
  void SetUp() override {
    qtApplication();
    AppTest::SetUp();
    start();
  }
};

TEST_F(TestAlgoTest, OpensWithTheProfileValuesAndValidatesTheRangesInUse) {
  CTestAlgo fresh;
  EXPECT_EQ(fresh.holdOutPercent, 30.0);
  EXPECT_EQ(fresh.folds, 3);
  EXPECT_FALSE(fresh.usePredefinedSplits);  // no default seeds
  // The profile keeps the percentage in thousandths, so 33500 is read as 33.5 and written back as
  // 33500.
  setProfileValue("Evaluation", "HoldOutPercent", "33500");
  CTestAlgo stored;
  EXPECT_EQ(stored.holdOutPercent, 33.5);
  // Folds count only for cross-validation, the percentage only for hold-out.
  stored.folds = 2;
  EXPECT_FALSE(stored.Validate());
  stored.validator = CTestAlgo::HoldOut;
  // The 2 folds that were just refused are still set, but hold-out does not use them.
  EXPECT_TRUE(stored.Validate());
  EXPECT_EQ(profileValue("Evaluation", "HoldOutPercent"), "33500");
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Please enter an integer between 3 and 100."});
  // More than 100 default seeds cannot be the passes.
  regenerateSeeds(101);
  CTestAlgo many;
  EXPECT_TRUE(many.usePredefinedSplits);
  EXPECT_FALSE(many.Validate());
  // passes() gives 0 when the predefined seeds decide the splits, and the number of iterations
  // otherwise.
  EXPECT_EQ(many.passes(), 0);
}

TEST_F(TestAlgoTest, TheFormFollowsTheChoicesAndStaysOpenOnAValueOutOfRange) {
  regenerateSeeds(5);
  CTestAlgo setup;
  whenShown([&](QDialog& dialog) {
    auto* predefined = dialog.findChild<QCheckBox*>();
    EXPECT_TRUE(predefined->isChecked());
    QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    QLineEdit* iterations = nullptr;
    for (QLineEdit* edit : edits)
      if (!edit->isEnabled() && edit->text() == "5") iterations = edit;
    ASSERT_NE(iterations, nullptr);  // shows the seed count, disabled
    predefined->setChecked(false);
    EXPECT_TRUE(iterations->isEnabled());
    // The user's own number of iterations comes back, not the seed count that stood in its place.
    EXPECT_EQ(iterations->text(), "10");
    auto* validator = dialog.findChild<QComboBox*>("validator");
    validator->setCurrentIndex(CTestAlgo::HoldOut);
    bool percent = false;
    // The label changes with the validator, so it is searched for after hold-out has been chosen.
    for (QLabel* label : dialog.findChildren<QLabel*>()) percent |= label->text() == "Percent:";
    EXPECT_TRUE(percent);
    validator->setCurrentIndex(CTestAlgo::LeaveOneOut);
    dialog.findChild<QComboBox*>("algorithm")->setCurrentIndex(1);
    iterations->setText("200");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    ok->click();
    // 200 is over the limit of 100, so OK shows the message and leaves the dialog open for the
    // corrected value.
    EXPECT_TRUE(dialog.isVisible());
    iterations->setText("7");
    ok->click();
  });
  EXPECT_TRUE(runTestAlgoDialog(setup, nullptr));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Please enter an integer between 1 and 100."});
  EXPECT_EQ(setup.validator, CTestAlgo::LeaveOneOut);
  EXPECT_EQ(setup.algorithm, 1);
  EXPECT_EQ(setup.passes(), 7);
  // The profile holds the validator as its number.
  EXPECT_EQ(profileValue("Evaluation", "Validator"), "2");
}

TEST_F(TestAlgoTest, PredefinedSplitsKeepTheUsersOwnIterationsInTheProfile) {
  regenerateSeeds(5);
  setProfileValue("Evaluation", "Iterations", "12");
  // As opened, and with iterations typed before the box was checked again.
  for (const char* typed : {"", "17"}) {
    SCOPED_TRACE(typed);
    CTestAlgo setup;
    whenShown([typed](QDialog& dialog) {
      auto* predefined = dialog.findChild<QCheckBox*>();
      ASSERT_TRUE(predefined->isChecked());
      if (*typed) {
        predefined->setChecked(false);
        dialog.findChild<QLineEdit*>(CTestAlgo::iterationsField)->setText(typed);
        predefined->setChecked(true);
        // Checking the box again puts the seed count 5 over the typed 17, which the form has to
        // remember behind it.
        EXPECT_EQ(dialog.findChild<QLineEdit*>(CTestAlgo::iterationsField)->text(), "5");
      }
      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(runTestAlgoDialog(setup, nullptr));
    EXPECT_EQ(setup.passes(), 0);
    // The stored number is 12 or 17, the user's own, and not the 5 on display when OK was clicked.
    EXPECT_EQ(profileValue("Evaluation", "Iterations"), *typed ? typed : "12");
  }
}

TEST_F(TestAlgoTest, AnExistingExtendedFileIsReplacedOnlyWhenTheUserSaysSo) {
  const std::string existing = path("earlier.txt");
  writeBytes(existing, "earlier\n");
  struct Case {
    std::string typed;
    std::string chosen;  // what the chooser gave, which asked already
    MessageAnswer answer;
    bool accepted;
    std::size_t questions;
  };
  // The last two cases answer No on purpose: had the question been asked, the set-up would have
  // been refused, so acceptance shows that it was not.
  const Case cases[] = {{existing, "", MessageAnswer::No, false, 1},
                        {existing, "", MessageAnswer::Yes, true, 1},
                        {existing, existing, MessageAnswer::No, true, 0},
                        {path("new.txt"), "", MessageAnswer::No, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " " + c.chosen);
    ui.clearRecords();
    ui.answerMessage(c.answer);
    CTestAlgo setup;
    setup.extendedFile = c.typed;
    setup.chosenExtendedFile = c.chosen;
    EXPECT_EQ(setup.Validate(), c.accepted);
    EXPECT_EQ(ui.messages().size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(ui.messages()[0].text, existing + " already exists.\nDo you want to replace it?");
    }
  }
  // Through the form: a name from the chooser is not asked about twice.
  ui.clearRecords();
  ui.chooseFileName(existing);
  CTestAlgo setup;
  whenShown([](QDialog& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->text() == "...") b->click();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(runTestAlgoDialog(setup, nullptr));
  EXPECT_EQ(setup.extendedFile, existing);
  EXPECT_TRUE(ui.messages().empty());
  // Accepting the set-up only settles the name; the file itself is not touched yet.
  EXPECT_EQ(readBytes(existing), "earlier\n");
}

}  // namespace
