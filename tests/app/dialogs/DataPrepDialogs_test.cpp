// The values and checks of the data-preparation dialogs, without windows.
#include <gtest/gtest.h>

#include "app/dialogs/CDiscretizationDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CFeaturesDlg.h"
#include "docview/ScriptedUIServices.h"

// Checks the value objects behind the data-preparation dialogs by filling their fields as a form
// would and calling the validation or parsing directly. Where a message is expected, a
// ScriptedUIServices made before the dialog records it instead of showing it. The tables put
// accepted and refused input side by side, because several checks depend on another field.
TEST(CInputClusterDialog, ChoicesLeftOpenByAPresetAreRefused) {
  struct Case {
    int folding, distance, priority;
    bool nearest;
    double coefficient;
    const char* message;  // null: accepted
  };
  // The checks depend on each other: distance 5 is refused with folding 1 but accepted with
  // folding 2, and priority 2 is refused with distance 2 but accepted with distance 3. The
  // coefficient counts only when the nearest-distance stop is on, and 0 passes.
  const Case cases[] = {
      {3, 3, 1, false, 1, "Please choose FOLDING TYPE (MVDM)"},
      {1, 5, 1, false, 1, "Please choose DISTANCE TYPE (LINEAR, LINEAR*MVDM, MVDM)"},
      {1, 2, 2, false, 1, "Please choose PRIORITY TYPE (LINEAR > MVDM, MVDM > LINEAR)"},
      {1, 3, 2, false, 1, nullptr},
      {2, 5, 2, false, 1, nullptr},
      {1, 3, 1, true, -0.5, "DBN coefficent must be positive"},
      {1, 3, 1, false, -0.5, nullptr},
      {1, 3, 1, true, 0, nullptr},
  };
  for (const Case& c : cases) {
    // A new recorder for each case keeps an earlier refusal out of this case's messages.
    ScriptedUIServices ui;
    CInputClusterDialog dialog;
    dialog.foldingType = c.folding;
    dialog.distanceType = c.distance;
    dialog.priority = c.priority;
    dialog.nearestDistanceStop = c.nearest;
    dialog.nearestCoefficient = c.coefficient;
    EXPECT_EQ(dialog.Validate(), c.message == nullptr) << c.folding << c.distance << c.priority;
    EXPECT_EQ(ui.messageTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST(CDataSetDplitDlg, TheShareIsReadInTheUnitOfTheMomentAndNeverDividesByZero) {
  struct Case {
    std::size_t examples;
    int unit;
    const char* entry;
    bool accepted;
    double share;
  };
  // With no examples, "0" gives a share of 0 instead of dividing 0 by 0, and "1" is refused.
  const Case cases[] = {
      {10, CDataSetDplitDlg::Percent, "25", true, 0.25}, {10, CDataSetDplitDlg::Percent, "101", false, 0},
      {10, CDataSetDplitDlg::Share, "1", true, 1.0},     {10, CDataSetDplitDlg::Share, "abc", false, 0},
      {10, CDataSetDplitDlg::Examples, "0", true, 0.0},  {10, CDataSetDplitDlg::Examples, "2.5", false, 0},
      {0, CDataSetDplitDlg::Examples, "0", true, 0.0},   {0, CDataSetDplitDlg::Examples, "1", false, 0},
  };
  for (const Case& c : cases) {
    ScriptedUIServices ui;
    CDataSetDplitDlg dialog(c.examples);
    dialog.unit = c.unit;
    dialog.entry = c.entry;
    EXPECT_EQ(dialog.Validate(), c.accepted) << c.entry;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(dialog.share, c.share) << c.entry;
    }
    EXPECT_EQ(ui.messages().size(), c.accepted ? 0u : 1u);
  }
  // The default share is two thirds: 10 examples give 6.67, which is cut to 6, not rounded to 7.
  EXPECT_EQ(CDataSetDplitDlg(10).EntryFor(CDataSetDplitDlg::Examples), "6");
}

TEST(CFeaturesDlg, WeightsAreNumbersInZeroToOne) {
  const std::pair<const char*, double> stored[] = {{"0.25", 0.25}, {"1", 1.0}, {"-1", 0.0}, {"abc", 0.0}, {"", 0.0}};
  for (const auto& [text, weight] : stored) {
    // The start value lies outside the range, so a result of 0 proves that the parser wrote it.
    double parsed = -9;
    EXPECT_TRUE(CFeaturesDlg::ParseWeight(text, parsed)) << text;
    EXPECT_EQ(parsed, weight) << text;
  }
  double parsed = -9;
  EXPECT_FALSE(CFeaturesDlg::ParseWeight("1.5", parsed));
}

// Shares are clamped where weights are refused: "150" becomes 1.0 here, while a weight of "1.5"
// fails. Unreadable text counts as 0.
TEST(CClassSplitDlg, PercentagesBecomeSharesInZeroToOne) {
  const std::pair<const char*, double> cases[] = {{"30", 0.3}, {"150", 1.0}, {"-5", 0.0}, {"x", 0.0}, {" 50 ", 0.5}};
  for (const auto& [text, share] : cases) EXPECT_DOUBLE_EQ(CClassSplitDlg::ShareOf(text), share) << text;
}
