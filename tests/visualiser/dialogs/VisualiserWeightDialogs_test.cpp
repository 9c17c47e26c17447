/*
 * Checks how the two weight dialogs turn typed text into a number and refuse unusable entries. The
 * tests put text straight into a dialog's field, call Validate and look at the messages that
 * ScriptedUIServices recorded. In the ReliefF dialog the mode decides whether the border counts at
 * all, so it is set before OnInitDialog fills the text.
 */
#include <gtest/gtest.h>

#include "docview/ScriptedUIServices.h"
#include "visualiser/dialogs/CEnterWeightDlg.h"
#include "visualiser/dialogs/CReliefFSetupDlg.h"

TEST(CEnterWeightDlg, AcceptsWeightsAboveZeroUpToOne) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // The range excludes 0 and includes 1. A number is read from the start of the text, so a leading
  // blank and trailing letters do no harm, while a text without a leading number is refused.
  const Case cases[] = {{"1", true}, {"0.25", true}, {" 0.5abc", true}, {"0", false},
                        {"1.5", false}, {"heavy", false}, {"", false}};
  for (const Case& c : cases) {
    // A fresh recorder per case keeps the message count at exactly one for a refusal.
    ScriptedUIServices ui;
    CEnterWeightDlg dialog;
    dialog.weightText = c.text;
    EXPECT_EQ(dialog.Validate(), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_TRUE(ui.messages().empty());
      continue;
    }
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Enter real number between 0 and 1!");
    EXPECT_EQ(ui.messages()[0].caption, "2D-Velt Visualizator");
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Warning);
  }
  EXPECT_EQ(CEnterWeightDlg().GetTemplateID(), 113u);
}

TEST(CReliefFSetupDlg, TheBorderIsEditedAndCheckedOnlyForFeatureSelection) {
  ScriptedUIServices ui;
  CReliefFSetupDlg dialog;
  dialog.OnInitDialog();
  EXPECT_FALSE(dialog.isBorderEnabled());
  EXPECT_EQ(dialog.borderText, "");
  EXPECT_TRUE(dialog.Validate());  // weighting: an empty border is fine

  dialog.weightMode = CReliefFSetupDlg::featureSelection;
  dialog.border = 0.35;
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.borderText, "0.35");
  dialog.borderText = " ";
  EXPECT_FALSE(dialog.Validate());
  // One message in all, which also shows that the Validate call in weighting mode reported
  // nothing.
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Enter real number between 0 and 1!"});
  // Blanks around the number are accepted, and the successful check stores 0.5 in place of 0.35.
  dialog.borderText = " 0.5 ";
  EXPECT_TRUE(dialog.Validate());
  EXPECT_EQ(dialog.border, 0.5);

  // Leaving feature selection empties the border text, although the border held 0.5.
  dialog.OnWeightModeChanged(0);
  EXPECT_EQ(dialog.borderText, "");
  EXPECT_EQ(CReliefFSetupDlg::weightModes[1], std::string("Feature selection"));
  EXPECT_EQ(dialog.GetTemplateID(), 2003u);
}
