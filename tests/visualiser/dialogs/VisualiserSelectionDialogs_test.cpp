// The attribute selection and kNN set-up dialogs' values and checks.
#include <gtest/gtest.h>

#include "docview/ScriptedUIServices.h"
#include "visualiser/dialogs/CNNSetupDlg.h"
#include "visualiser/dialogs/CSelectAttrDlg.h"

TEST(CNNSetupDlgTest, KMustLieBetweenOneAndTheLargestK) {
  ScriptedUIServices ui;
  CNNSetupDlg dialog;
  dialog.largestK = 10;  // 11 training items
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.kText, "1");
  // One above the largest k, one below the smallest, a text without a number and a negative
  // number. A refusal shows one message, hence the four counted below.
  for (const char* refused : {"11", "0", "many", "-3"}) {
    dialog.kText = refused;
    EXPECT_FALSE(dialog.CheckEntries()) << refused;
  }
  ASSERT_EQ(ui.messages().size(), 4u);
  EXPECT_EQ(ui.messages().front().text, "Enter integer number between 1 and 10");
  EXPECT_EQ(ui.messages().front().caption, "TITLE");
  dialog.kText = "10";
  EXPECT_TRUE(dialog.CheckEntries());
  // k takes the typed number when the check succeeds, and the upper limit itself is allowed.
  EXPECT_EQ(dialog.k, 10);
}

TEST(CNNSetupDlgTest, ALargestKOfZeroBecomesTen) {
  CNNSetupDlg dialog;
  dialog.largestK = 0;  // a single training item
  dialog.OnInitDialog();
  // Without the replacement the allowed range would be 1 to 0 and no k could pass.
  EXPECT_EQ(dialog.largestK, 10);
}

TEST(CSelectAttrDlgTest, ChosenAttributesMoveTogetherAndKeepTheirIndices) {
  ScriptedUIServices ui;
  CSelectAttrDlg dialog;
  dialog.names = {"x", "y", "z", "w"};
  dialog.shown = {true, false, true, false};
  dialog.OnInitDialog();
  // Both lists hold attribute indices, not names, so an attribute can still be identified after
  // moving between them.
  EXPECT_EQ(dialog.selected, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(dialog.unselected, (std::vector<std::size_t>{1, 3}));
  // itemText takes the attribute index 2 but shows the number counted from 1, after a numero sign.
  EXPECT_EQ(dialog.itemText(2), "\u21163 z");

  // The arguments are positions in the unselected list: 0 and 1 stand for attributes 1 and 3.
  dialog.OnAddAttributes({0, 1});
  EXPECT_EQ(dialog.selected, (std::vector<std::size_t>{0, 2, 3, 1}));  // the last chosen first
  EXPECT_TRUE(dialog.unselected.empty());
  dialog.OnAddAttributes({});
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"Choose attribute to add!"});
  dialog.OnRemoveAttributes({});
  EXPECT_EQ(ui.messageTexts().back(), "Choose attribute to remove!");
  EXPECT_EQ(ui.messages().back().caption, "2D-Velt Visualizator");

  dialog.OnRemoveAttributes({0, 1, 2, 3});
  ASSERT_TRUE(dialog.CheckEntries());
  // CheckEntries carries the lists back into the shown flags; hiding all attributes is accepted.
  EXPECT_EQ(dialog.shown, (std::vector<bool>{false, false, false, false}));
}
