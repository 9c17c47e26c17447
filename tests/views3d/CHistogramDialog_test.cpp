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
  const std::vector<QPoint> line = CVEKHistogramWnd::StepLine({0.5, 1.0, 0.0}, 100, 40);
  // An empty bin lies on the last pixel row (39), not below the window.
  const std::vector<QPoint> expected{{0, 39}, {0, 19}, {33, 19}, {33, 0}, {66, 0}, {66, 39}, {99, 39}, {100, 39}};
  EXPECT_EQ(line, expected);
  // An area under 3 pixels, or no bins: nothing.
  EXPECT_TRUE(CVEKHistogramWnd::StepLine({0.5}, 2, 40).empty());
  EXPECT_TRUE(CVEKHistogramWnd::StepLine({0.5}, 40, 0).empty());
  EXPECT_TRUE(CVEKHistogramWnd::StepLine({}, 40, 40).empty());
}
