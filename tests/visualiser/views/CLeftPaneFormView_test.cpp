// The left pane's list by the frame's mode, and its edits.
#include "visualiser/views/CLeftPaneFormView.h"

#include <QTreeWidget>
#include <memory>

#include "visualiser/dialogs/CBarsDlg.h"
#include "visualiser/dialogs/CEnterWeightDlg.h"
#include "visualiser/dialogs/CHistoGramDlg.h"
#include "visualiser/views/VisualiserViewsFixture.h"

using namespace visualiserTest;
using Row = CLeftPaneFormView::Row;

namespace {

// Names the suite on the shared fixture. Each test gets a fresh document, pane and frame, and
// starts in the global view.
class LeftPaneTest : public VisualiserViewsTest {};

}  // namespace

TEST_F(LeftPaneTest, EachModeListsItsRows) {
  EXPECT_EQ(pane->GetHeaders(), (std::vector<std::string>{"Attribute           ", "Weight "}));
  EXPECT_EQ(pane->GetRows(), (std::vector<Row>{{B, "b", "1."}, {A, "a", "1."}, {Z, "z", "1."}}));

  // Unlike the global view, this mode also lists the class as a last row.
  setMode(CVisualiserFrame::Classification);
  model().setInstanceValue(A, 2);
  document.UpdateAllViews(nullptr);
  EXPECT_EQ(pane->GetHeaders()[1], "Value ");
  EXPECT_EQ(pane->GetRows(),
            (std::vector<Row>{{B, "b", "Unknown"}, {A, "a", "high"}, {Z, "z", "Unknown"}, {Class, "c", "Unknown"}}));

  setMode(CVisualiserFrame::Rules);
  // A single bound on b, whose values run from 2 to 6, acts as a lower bound and reads "b>4";
  // class value 0 is "yes".
  model().setRuleBound(B, 4.0);
  model().setRuleBound(Class, 0);
  ASSERT_TRUE(model().addRule());
  // The added rule survives resetRules, as the row expected below shows; its last field is true
  // because the rule is selected.
  model().resetRules();
  model().selectRule(0);
  document.UpdateAllViews(nullptr);
  EXPECT_EQ(pane->GetHeaders()[0], "Left side" + std::string(41, ' '));
  EXPECT_EQ(pane->GetRows(), (std::vector<Row>{{0, "b>4", "c=yes", true}}));
}

TEST(LeftPaneColumnsTest, BothColumnsFitTheirTextsOrTheLeftOneKeepsUpToHalfTheWidth) {
  // If both texts do not fit, the left column gets what the right one leaves, but may keep up to
  // half. With 200 available, 250 and 80 give 120 and 80; 250 and 150 give 100 and 100; 80 and 150
  // give 80 and 120.
  const struct {
    int available, left, right;
    std::pair<int, int> widths;
  } cases[] = {{300, 100, 80, {100, 80}}, {200, 250, 80, {120, 80}}, {200, 250, 150, {100, 100}},
               {200, 80, 150, {80, 120}}, {0, 50, 50, {0, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(CLeftPaneFormView::ColumnWidths(c.available, c.left, c.right), c.widths) << c.available;
}

TEST_F(LeftPaneTest, ANarrowPaneShowsTheRulesRightSideAndTipsTheCutTexts) {
  // The widget has no parent, so the test owns it; it is destroyed at the end of the body, before
  // TearDown detaches the pane.
  std::unique_ptr<QWidget> window(pane->CreateWidget(nullptr));
  auto* list = qobject_cast<QTreeWidget*>(window.get());
  ASSERT_NE(list, nullptr);
  list->resize(180, 300);
  list->show();
  setMode(CVisualiserFrame::Rules);
  model().setRuleBound(B, 4.0);
  model().setRuleBound(Class, 0);
  ASSERT_TRUE(model().addRule());
  model().resetRules();
  document.UpdateAllViews(nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 1);
  // Both columns stay inside the viewport, so the right side is visible without scrolling.
  EXPECT_LE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
  EXPECT_GE(list->columnWidth(1), list->fontMetrics().horizontalAdvance("c=yes"));
  EXPECT_EQ(list->topLevelItem(0)->toolTip(1), "c=yes");
}

TEST_F(LeftPaneTest, ADoubleClickInTheGlobalViewEditsTheWeight) {
  // The script has to be in place before the double click that opens the dialog. Returning true
  // stands for OK, false for Cancel.
  ui.scriptDialogOf<CEnterWeightDlg>([](CEnterWeightDlg& dialog) {
    EXPECT_EQ(dialog.weightText, "1.");
    dialog.weightText = "0.25";
    return true;
  });
  pane->OnDoubleClick(1);
  EXPECT_EQ(model().getWeight(A), 0.25);
  EXPECT_EQ(pane->GetRows()[1].right, "0.25");
}

TEST_F(LeftPaneTest, ValuesComeFromTheDistributionDialogsAndCancelMakesThemUnknown) {
  setMode(CVisualiserFrame::Classification);
  ui.scriptDialogOf<CBarsDlg>([](CBarsDlg& dialog) {
    EXPECT_EQ(dialog.barNames, (std::vector<std::string>{"low", "mid", "high", "unknown value"}));
    // Bar 1 is "mid", whose position among the codes is the value stored.
    dialog.OnOK(1);
    return true;
  });
  pane->OnDoubleClick(1);
  EXPECT_EQ(model().getInstanceValue(A), 1.0);
  ui.scriptDialogOf<CHistoGramDlg>([](CHistoGramDlg& dialog) {
    // The right end of the plot is the largest value of b, 6.
    dialog.SetCursor(dialog.plotWidth);
    return true;
  });
  pane->OnDoubleClick(0);
  EXPECT_DOUBLE_EQ(model().getInstanceValue(B), 6.0);
  ui.scriptDialogOf<CHistoGramDlg>([](CHistoGramDlg& dialog) {
    EXPECT_EQ(dialog.cursor, dialog.plotWidth);  // it starts at the value set before
    return false;
  });
  pane->OnDoubleClick(0);
  EXPECT_TRUE(rtzIsUnknownValue(model().getInstanceValue(B)));
  // The dialog count of 3 below confirms that this click opened none.
  pane->OnDoubleClick(3);  // the class: nothing
  EXPECT_TRUE(ui.allScriptsUsed());
  EXPECT_TRUE(ui.unexpected().empty());
  EXPECT_EQ(ui.dialogsShown().size(), 3u);
}

TEST_F(LeftPaneTest, TheDeleteKeyRemovesARuleOnlyInRulesMode) {
  model().setRuleBound(B, 4.0);
  model().setRuleBound(Class, 1);
  ASSERT_TRUE(model().addRule());
  // Row 0 is attribute b in the global view, so the key must not be taken as the index of a rule.
  pane->OnDeleteKey(0);
  EXPECT_EQ(model().getRules().size(), 1u);
  setMode(CVisualiserFrame::Rules);
  pane->OnDeleteKey(0);
  EXPECT_TRUE(model().getRules().empty());
  // The list follows the deletion without an update sent by the test.
  EXPECT_TRUE(pane->GetRows().empty());
}

TEST_F(LeftPaneTest, ARightDoubleClickShowsTheDistributionForReading) {
  ui.scriptDialogOf<CBarsDlg>([](CBarsDlg& dialog) {
    EXPECT_EQ(dialog.windowCaption(), "Distribution of the values of attribute A");
    return true;
  });
  pane->OnRightDoubleClick(1);
  // The dialog was closed with OK, yet the instance keeps its unknown value.
  EXPECT_TRUE(rtzIsUnknownValue(model().getInstanceValue(A)));
  EXPECT_TRUE(ui.allScriptsUsed());
}
