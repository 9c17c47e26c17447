// The parallel-coordinates view's mouse and commands, through the model and a recording
// frame.
#include "visualiser/views/CMyScrollView.h"

#include "visualiser/dialogs/CEnterWeightDlg.h"
#include "visualiser/views/VisualiserViewsFixture.h"

using namespace visualiserTest;

namespace {

// An empty subclass, so that these tests are reported under their own suite name.
class ScrollViewTest : public VisualiserViewsTest {};

}  // namespace

TEST_F(ScrollViewTest, DraggingAnAxisOntoAnotherSwapsTheTwo) {
  view->OnLButtonDown(at(0, 100));
  EXPECT_TRUE(view->IsDragging());
  EXPECT_EQ(view->GetCursor(), CMyScrollView::Cursor::SizeWE);
  // Passing over axis 1 has no effect; the axis under the release point decides. Swapping the
  // first and third of b, a, z, c gives z, a, b, c.
  view->OnMouseMove(at(1, 50));
  view->OnLButtonUp(at(2, 50));
  EXPECT_FALSE(view->IsDragging());
  EXPECT_EQ(model().getShownAttributes(), (std::vector<std::size_t>{Z, A, B, Class}));
}

TEST_F(ScrollViewTest, ADropOnTheSameAxisOrBetweenAxesChangesNothing) {
  // The second drop point lies 60 pixels to the right of the axis, in the gap before the next one.
  for (QPoint drop : {at(1, 10), at(1, 10) + QPoint(60, 0)}) {
    view->OnLButtonDown(at(1, 100));
    view->OnLButtonUp(drop);
  }
  EXPECT_EQ(model().getShownAttributes(), (std::vector<std::size_t>{B, A, Z, Class}));
}

TEST_F(ScrollViewTest, TheMouseDescribesTheValueUnderItInTheFramesText) {
  // The axis is 400 high, so height 100 reads as 2 + 4 * 100 / 400 = 3.
  view->OnMouseMove(at(0, 100));  // a quarter up b, from 2 to 6
  EXPECT_EQ(frame.pointText, "b = 3. 1 instances");
  // By its height this point would read as 4, but the place of the unknown values takes precedence
  // over the scale.
  view->OnMouseMove(at(0, 200));  // where b's unknown values lie
  EXPECT_EQ(frame.pointText, "b = Unknown 1 instances");
  EXPECT_EQ(view->GetCursor(), CMyScrollView::Cursor::Cross);
  view->OnMouseMove(at(1, model().getNCPos(A, 2)));
  EXPECT_EQ(frame.pointText, "a = high 2 instances");
  // Leaving the axis must clear the text, or the frame would go on describing the last value.
  view->OnMouseMove(at(0, 200) + QPoint(50, 0));
  EXPECT_EQ(frame.pointText, "");
  EXPECT_EQ(view->GetCursor(), CMyScrollView::Cursor::Arrow);
}

TEST_F(ScrollViewTest, ClicksInClassificationModeSetTheNewInstanceButNeverItsClass) {
  setMode(CVisualiserFrame::Classification);
  view->OnLButtonDown(at(0, 100));  // a quarter up b
  EXPECT_DOUBLE_EQ(model().getInstanceValue(B), 3.0);
  view->OnLButtonDown(at(1, model().getNCPos(A, 1)));
  EXPECT_EQ(model().getInstanceValue(A), 1.0);
  // The class axis is drawn like the others, but a click on it leaves the class unknown, since
  // that is what classifying has to find.
  view->OnLButtonDown(at(3, model().getNCPos(Class, 1)));
  EXPECT_TRUE(rtzIsUnknownValue(model().getInstanceValue(Class)));
  // The menu's answer is chosen first because the context menu call asks for it before returning.
  ui.choosePopupCommand(CMyScrollView::ClassifyInstance);
  view->OnContextMenu(at(2, 10), {0, 0});
  EXPECT_EQ(frame.classifications, 1);
}

// The first click sets the lower edge and a higher one the upper edge. A click between the two
// starts again: it becomes the lower edge and drops the upper.
TEST_F(ScrollViewTest, ClicksInRulesModeNarrowAndWidenTheCurrentRule) {
  setMode(CVisualiserFrame::Rules);
  const auto bound = [&] { return model().getCurrentRule().bound(B); };
  view->OnLButtonDown(at(0, 100));  // 3
  EXPECT_DOUBLE_EQ(bound().lower, 3.0);
  EXPECT_FALSE(bound().hasUpper());
  view->OnLButtonDown(at(0, 300));  // 5
  EXPECT_DOUBLE_EQ(bound().upper, 5.0);
  view->OnLButtonDown(at(0, 200));  // 4, between them
  EXPECT_DOUBLE_EQ(bound().lower, 4.0);
  EXPECT_FALSE(bound().hasUpper());

  // No class has been clicked yet, so the rule is refused with a message. The bound on b survives
  // the refusal, and one click on the class axis completes the rule.
  ui.choosePopupCommand(CMyScrollView::AddRuleToList);
  view->OnContextMenu(at(0, 10), {0, 0});
  EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"The rule is not correct!"});
  view->OnLButtonDown(at(3, model().getNCPos(Class, 0)));
  ui.choosePopupCommand(CMyScrollView::AddRuleToList);
  view->OnContextMenu(at(0, 10), {0, 0});
  ASSERT_EQ(model().getRules().size(), 1u);
  EXPECT_EQ(model().getRules().front().formatConditions(model().getTrainingSet()), "b>4");
  // A successful add also empties the current rule, ready for the next one.
  EXPECT_FALSE(model().getCurrentRule().bound(B).hasLower());
}

// Menu commands must translate the axis position into the attribute shown there, and the two
// differ once an axis is hidden.
TEST_F(ScrollViewTest, TheAxisMenuActsOnTheAttributeShownThere) {
  model().removeAttribute(0);  // b hidden: a is now the first axis
  ui.choosePopupCommand(CMyScrollView::RemoveAttribute);
  view->OnContextMenu(at(1, 10), {0, 0});  // z
  EXPECT_EQ(model().getShownAttributes(), (std::vector<std::size_t>{A, Class}));
  ui.choosePopupCommand(CMyScrollView::RemoveAttribute);
  view->OnContextMenu(at(1, 10), {0, 0});  // the class stays
  EXPECT_EQ(model().getShownAttributes(), (std::vector<std::size_t>{A, Class}));

  ui.scriptDialogOf<CEnterWeightDlg>([](CEnterWeightDlg& dialog) {
    EXPECT_EQ(dialog.weightText, "1");
    dialog.weightText = "0.5";
    return true;
  });
  ui.choosePopupCommand(CMyScrollView::SetAttributeWeight);
  view->OnContextMenu(at(0, 10), {0, 0});
  EXPECT_EQ(model().getWeight(A), 0.5);
  // b stood on the first axis before it was hidden, so its unchanged weight shows that the edit
  // went to a.
  EXPECT_EQ(model().getWeight(B), 1.0);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(ScrollViewTest, AContextMenuBesideTheAxesInTheGlobalViewShowsNothing) {
  // 40 pixels to the right is too far from the axis to hit it, and no menu axis is remembered.
  view->OnContextMenu(at(0, 10) + QPoint(40, 0), {0, 0});
  EXPECT_TRUE(ui.popupsShown().empty());
  EXPECT_EQ(view->GetMenuAxis(), -1);
}

TEST_F(ScrollViewTest, ADoubleClickWhereLinesPassFiltersThemAndOneElsewhereRestoresAll) {
  CPCVisualizer& lines = drawing();
  // The height comes from the model, so the click lands exactly on the line of example 1.
  const int height = model().getExampleValue(1, B);  // b = 3
  view->OnLButtonDblClk(at(0, height));
  EXPECT_EQ(lines.instancesToDraw(), std::vector<std::size_t>{1});
  EXPECT_TRUE(lines.hasPassingFilter());
  view->OnLButtonDblClk(at(0, height) + QPoint(60, 0));
  // A double click off the axes drops the filter, and all six examples are drawn again.
  EXPECT_EQ(lines.instancesToDraw().size(), 6u);
  // Called directly, the drawing reports false for a point that is on no axis.
  EXPECT_FALSE(lines.OnAxisDoubleClick(at(0, height).x() + 60, 0));
}
