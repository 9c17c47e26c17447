// The value distribution dialogs' bars, bins and picked values.
#include <gtest/gtest.h>

#include <sstream>

#include "visualiser/dialogs/CBarsDlg.h"
#include "visualiser/dialogs/CHistoGramDlg.h"
#include "visualiser/rtz/rtzFNVectorTS.h"
#include "visualiser/support/KnowledgeBase.h"

using visualiserTest::writeKnowledgeBase;

namespace {

// n nominal with twenty values v0..v19 (examples of v0..v3 and one unknown), m nominal
// whose values are all missing, x continuous 0..10, one continuous without range, the
// class c (yes, no).
class DistributionTest : public ::testing::Test {
 protected:
  // Writes the NAME-file text in two steps: the attribute list, then one code block per nominal
  // attribute. All twenty codes of n are listed here, so n has twenty values although the examples
  // use just four of them.
  static std::string schema() {
    std::ostringstream text;
    text << "#attributes\nn nominal\nm nominal\nx continuous\nf continuous\nc nominal\n#codes n\n";
    for (int v = 0; v < 20; ++v) text << "v" << v << "\n";
    text << "#End of codes\n#codes m\np\nq\n#End of codes\n#codes c\nyes\nno\n#End of codes\n#class\nc\n";
    return text.str();
  }
  TempFolder folder;
  rtzFNVectorTS set{writeKnowledgeBase(folder, schema(),
                                       "v0,?,0,3,yes\nv1,?,1,3,no\nv2,?,1.5,3,yes\nv3,?,10,3,no\n?,?,0.5,3,yes\n")};
  // Feature positions in the loaded set. The class is declared last in the schema, so these also
  // match the order of the attributes there.
  enum { N, M, X, F, Class };
};

}  // namespace

TEST_F(DistributionTest, TwentyValuesScrollFiveBarsAndEndWithTheUnknownBar) {
  CBarsDlg bars;
  bars.SetData(set, N);
  // Twenty listed values and the unknown bar at the end make 21.
  EXPECT_EQ(bars.barCount(), 21u);
  EXPECT_EQ(bars.barNames.back(), "unknown value");
  EXPECT_EQ(bars.visibleBars(), 15u);
  EXPECT_TRUE(bars.canScroll());
  // One of the five examples has v0 and one has no value for n, so the first and the last bar both
  // show 1/5 = 20%.
  EXPECT_EQ(bars.percentText(0), "20%");
  EXPECT_EQ(bars.percentText(20), "20%");
  EXPECT_EQ(bars.windowCaption(), "Distribution of the values of attribute N");
  int steps = 0;
  while (bars.OnNextBars()) ++steps;
  EXPECT_EQ(steps, 6);  // from 0 to 21 - 15
  // OnOK takes a position among the visible bars, not a value index. After six steps bar 6 is the
  // first one shown, so 14 means bar 6 + 14 = 20 and 13 means bar 19.
  bars.OnOK(14);
  EXPECT_EQ(bars.result, -1);  // the unknown bar
  bars.OnOK(13);
  EXPECT_EQ(bars.result, 19);
  EXPECT_TRUE(bars.OnPreviousBars());
  // Cancelling drops the value 19 picked above.
  bars.OnCancel();
  EXPECT_EQ(bars.result, -1);
}

TEST_F(DistributionTest, AllMissingValuesFillTheUnknownBar) {
  CBarsDlg bars;
  bars.SetData(set, M);
  // p and q are listed as codes but no example has them, so all five examples land in the third
  // bar.
  EXPECT_EQ(bars.percentages, (std::vector<double>{0, 0, 100}));
  EXPECT_FALSE(bars.canScroll());
}

TEST_F(DistributionTest, TheClassHasNoUnknownBarYetItsLastBarGivesNoValue) {
  CBarsDlg bars;
  bars.SetData(set, Class);
  EXPECT_EQ(bars.barNames, (std::vector<std::string>{"yes", "no"}));
  // Three of the five examples are yes and two are no.
  EXPECT_EQ(bars.percentages, (std::vector<double>{60, 40}));
  bars.OnOK(1);
  EXPECT_EQ(bars.result, -1);
}

TEST_F(DistributionTest, BinsScaleToTheHighestAndTheCursorEndIsTheMaximum) {
  CHistoGramDlg histogram;
  histogram.SetData(set, X);
  EXPECT_EQ(histogram.minimum, 0.0);
  EXPECT_EQ(histogram.maximum, 10.0);
  ASSERT_EQ(histogram.series.size(), 3u);  // all, yes, no
  EXPECT_EQ(histogram.legendTexts, (std::vector<std::string>{"All classes", "yes", "no"}));
  // All values: 0, 0.5 (bin 0), 1, 1.5 (bin 1), 10 (bin 9); each bin starts at 1.
  const std::vector<double>& all = histogram.series[0].heights;
  ASSERT_EQ(all.size(), 10u);
  // Bins 0 and 1 hold two examples each and tie for the highest, so both reach 200. Bin 5 is empty
  // and has height 0 although its count starts at 1.
  EXPECT_EQ(all[0], 200.0);
  EXPECT_EQ(all[1], 200.0);
  EXPECT_EQ(all[5], 0.0);
  // The last of ten bins has its centre at nine and a half bin widths of 50.
  EXPECT_EQ(histogram.binCentres[9], 475);
  histogram.SetCursor(histogram.plotWidth);
  EXPECT_EQ(histogram.result, 10.0);
  EXPECT_EQ(histogram.resultText(), "10.");
  // 5 is halfway along the range 0 to 10.
  histogram.SetCursorValue(5);
  EXPECT_EQ(histogram.cursor, histogram.plotWidth / 2);
}

TEST_F(DistributionTest, AnAttributeWithoutRangeHasOneBinInTheMiddle) {
  CHistoGramDlg histogram;
  histogram.SetData(set, F);
  EXPECT_EQ(histogram.binCentres, std::vector<int>{histogram.plotWidth / 2});
  for (const CHistoGramDlg::Series& series : histogram.series) EXPECT_EQ(series.heights.size(), 1u);
  // All five examples hold 3. With a single bin the height is the plain count, not a share of 200.
  EXPECT_EQ(histogram.series[0].heights[0], 5.0);
  histogram.SetCursorValue(3);
  // Minimum and maximum are equal here, so no value can be turned into a place along the range and
  // the cursor stays at 0.
  EXPECT_EQ(histogram.cursor, 0);
}
