/*
 * Checks the RISE parameters twice: as plain values that createLearnedData turns into the
 * learner's options, and through the Qt form that edits them. The form test queues its clicks with
 * whenShown before the modal dialog starts, and afterwards reads the parameters and the recorded
 * messages.
 */
#include "app/dialogs/CRiseParams.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/RiseForms.h"
#include "docview/ScriptedUIServices.h"
#include "learn/rise/vekRISELD.h"
#include "support/ModalDialog.h"
#include "support/QtApplication.h"

namespace {

TEST(RiseParams, StartsEmptyAndTheDefaultsReachTheModelInOrder) {
  CRiseParams params;
  EXPECT_FALSE(params.pruning || params.unknownDistance || params.removeNoWins || params.speedUp);
  EXPECT_EQ(params.p, 0.0);
  params.PresetDefaults();
  // These two are changed after the preset, so the options must mix preset values, such as p = 2,
  // with later ones.
  params.q = 0.5;
  params.lessRules = true;
  const vekRISELD::Options options = params.createLearnedData()->getOptions();
  EXPECT_TRUE(options.usePruning);
  EXPECT_EQ(options.q, 0.5);
  EXPECT_EQ(options.p, 2.0);
  EXPECT_TRUE(options.distanceToUnknown);
  EXPECT_FALSE(options.useOptimizations);
  EXPECT_TRUE(options.removeNoWins);
  EXPECT_TRUE(options.speedUp);
  EXPECT_TRUE(options.lessRules);
  EXPECT_FALSE(options.runSNMCFirst);
}

TEST(RiseParamsForm, ShowsTheOptionsKeepsTheHiddenOneAndRefusesATextThatIsNoNumber) {
  qtApplication();
  ScriptedUIServices ui;
  CRiseParams params;
  params.PresetDefaults();
  // This differs from the preset, so a form that wrote defaults back would be noticed.
  params.unknownDistance = false;
  whenShown([&](QDialog& dialog) {
    QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    EXPECT_EQ(boxes.size(), 6);
    for (QCheckBox* box : boxes)
      if (box->text() == "&Less Rules") box->setChecked(true);
    auto* p = dialog.findChild<QLineEdit*>("P");
    EXPECT_EQ(p->text(), "2");
    p->setText("two");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // A refused OK leaves the dialog open, so the corrected 2.5 is accepted in the same run.
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    p->setText("2.5");
    ok->click();
  });
  EXPECT_TRUE(runRiseParamsDialog(params, nullptr));
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Please enter a number."});
  EXPECT_EQ(params.p, 2.5);
  EXPECT_TRUE(params.lessRules);
  EXPECT_FALSE(params.unknownDistance);
}

}  // namespace
