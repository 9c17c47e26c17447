/*
 * Checks the histogram dialog's texts and row for continuous and nominal features, and the points
 * of the line its window draws. The dialog is used without being shown, so the values are read
 * straight from its members.
 */
#include "views3d/CHistogramDialog.h"

#include <cfloat>

#include "Views3dFixture.h"
#include "views3d/CVEKHistogramWnd.h"

TEST(CHistogramDialogTest, AContinuousFeatureShowsItsInnerBoundaries) {
  CHistogramDialog dialog;
  // The outermost boundaries are the limits of double and stand for open ends, so the fields show
  // the first and last boundaries between them, 2.0 and 7.5.
  dialog.cuts = std::vector<double>{-DBL_MAX, 2.0, 3.5, 7.5, DBL_MAX};
  EXPECT_EQ(dialog.MinText(), "2.000000");
  EXPECT_EQ(dialog.MaxText(), "7.500000");
  EXPECT_EQ(dialog.CurrentText(), "2.000000");
  EXPECT_EQ(dialog.GetTemplateID(), 138u);
  EXPECT_EQ(dialog.GetCaption(), "Histogram");
}

TEST(CHistogramDialogTest, TheFeatureComesFromTheTable) {
  auto data = makeRampDataSet();
  TSHistogram histogram;
  histogram.compute(*data);
  CHistogramDialog dialog;
  ASSERT_TRUE(dialog.SetFeature(histogram, *data, 0));
  EXPECT_EQ(dialog.row, histogram.getData()[0]);
  EXPECT_EQ(dialog.MinText(), "0.000000");
  EXPECT_EQ(dialog.MaxText(), "9.000000");
  // A nominal feature draws its row with the three fields empty.
  ASSERT_TRUE(dialog.SetFeature(histogram, *data, 2));
  EXPECT_EQ(dialog.row, (std::vector<double>{0.5, 0.5, 0.0}));
  EXPECT_EQ(dialog.MinText(), "");
  EXPECT_EQ(dialog.MaxText(), "");
  EXPECT_EQ(dialog.CurrentText(), "");
  // A feature the table has no row for.
  data->addFeature("new", vekFeatureAttr::Continuous, 1.0);
  // The histogram was computed before this feature was added, so index 3 exists in the dataset but
  // not in the table.
  EXPECT_FALSE(dialog.SetFeature(histogram, *data, 3));
}

TEST(CVEKHistogramWndTest, TheStepLineRisesToEachBinAndEndsAtTheBottomRight) {
  // Three bins over 100 pixels are 33 wide in whole numbers, so the steps are at 33, 66 and 99 and
  // a last point fills up to 100. Heights count from the top: 0.5 of 40 is y = 20, 1.0 is y = 0
  // and 0.0 is y = 40.
  const std::vector<QPoint> line = CVEKHistogramWnd::StepLine({0.5, 1.0, 0.0}, 100, 40);
  const std::vector<QPoint> expected{{0, 40}, {0, 20}, {33, 20}, {33, 0}, {66, 0}, {66, 40}, {99, 40}, {100, 40}};
  EXPECT_EQ(line, expected);
  // An area under 3 pixels, or no bins: nothing.
  EXPECT_TRUE(CVEKHistogramWnd::StepLine({0.5}, 2, 40).empty());
  EXPECT_TRUE(CVEKHistogramWnd::StepLine({0.5}, 40, 0).empty());
  EXPECT_TRUE(CVEKHistogramWnd::StepLine({}, 40, 40).empty());
}
