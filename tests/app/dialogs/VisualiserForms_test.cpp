// The Qt forms of the visualiser's dialogs, worked as a user works them.
#include "app/dialogs/VisualiserForms.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QDialog>
#include <QLineEdit>

#include "app/QtUIServices.h"
#include "docview/ScriptedUIServices.h"
#include "support/ModalDialog.h"
#include "support/QtApplication.h"
#include "visualiser/dialogs/CNNSetupDlg.h"

namespace {

// Runs the kNN set-up's form with the largest k, handing its dialog and its k edit to the
// user's actions; a dialog they leave open is cancelled.
bool runKnnSetup(CNNSetupDlg& data, const std::function<void(QDialog&, QAbstractSpinBox&)>& user) {
  qtApplication();
  QtUIServices services;
  registerVisualiserForms(services);
  workModalDialog([user](QDialog& dialog) {
    auto* k = dialog.findChild<QAbstractSpinBox*>();
    ASSERT_NE(k, nullptr);
    user(dialog, *k);
  });
  return services.runDialog(data);
}

}  // namespace

TEST(VisualiserFormsTest, TheKnnSetupTakesWhatIsTypedAndItsCheckJudgesIt) {
  ScriptedUIServices messages;
  CNNSetupDlg data;
  data.largestK = 147;
  std::vector<std::string> shown;
  const bool accepted = runKnnSetup(data, [&](QDialog& dialog, QAbstractSpinBox& k) {
    QLineEdit* edit = k.findChild<QLineEdit*>();
    // Each text typed over the edit's own (as keys are, through the edit's checks), then OK.
    for (const char* typed : {"148", "abc", "0", "147"}) {
      edit->selectAll();
      edit->insert(typed);
      shown.push_back(k.text().toStdString());
      dialog.accept();
    }
  });
  EXPECT_TRUE(accepted);
  EXPECT_EQ(shown, (std::vector<std::string>{"148", "abc", "0", "147"}));
  EXPECT_EQ(messages.messageTexts(), std::vector<std::string>(3, "Enter integer number between 1 and 147"));
  EXPECT_EQ(data.k, 147);
}

TEST(VisualiserFormsTest, TheKnnSetupsArrowsStepWithinOneAndTheLargestK) {
  CNNSetupDlg data;
  data.largestK = 3;
  data.k = 2;
  std::vector<std::string> shown;
  runKnnSetup(data, [&](QDialog&, QAbstractSpinBox& k) {
    for (int steps : {1, 1, -5}) {
      k.stepBy(steps);
      shown.push_back(k.text().toStdString());
    }
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "1"}));
}
