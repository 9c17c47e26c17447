// The data-preparation commands of the dataset document, run through the scripted user.
#include <functional>

#include "PrepFixture.h"
#include "app/dialogs/CCleaningDialogs.h"
#include "app/dialogs/CDiscretizationDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CFeaturesDlg.h"
#include "app/dialogs/CInputDialog.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "transform/IsOutLayerByDist.h"
#include "transform/IsOutLayerByFrecquency.h"
#include "transform/TransformUtils.h"
#include "transform/vekFeatDiscretizeClusteringCenters.h"
#include "transform/vekFeatDiscretizeClusteringMVDMBottomUp.h"
#include "transform/vekFeatDiscretizeClusteringMVDMTopDown.h"
#include "transform/vekFeatDiscretizeEL.h"
#include "transform/vekFeatDiscretizeES.h"
#include "transform/vekFeatDiscretizeEntropy.h"
#include "transform/vekFeatNormalize.h"
#include "transform/vekFeatNormalizeS.h"
#include "transform/vekTransform.h"

namespace {

// The library's result of a per-feature transform on a copy of the data.
std::string transformedText(const vekDataSet& data, const vekFeatTransform::Creator& creator) {
  // The transform rewrites the data set it is given, so it works on a copy and the caller's data
  // stays usable as the "before" state.
  auto copy = privateCopy(data);
  auto transform = TransformUtils::Creator(creator).createTransform();
  transform->apply(*copy, true);
  return textOf(*copy);
}

// One row ties a command to the scripted answers it gets and to the library creator that yields
// the expected data. Both halves must carry the same parameters: equal width answers "4" in the
// dialog and builds its creator with 4. Change one without the other and the comparison fails.
struct TransformCase {
  const char* name;
  unsigned id;
  std::function<void(ScriptedUIServices&)> dialog;  // null: the command asks nothing first
  std::function<std::unique_ptr<vekFeatTransform::Creator>()> creator;
};

const std::vector<TransformCase>& transformCases() {
  static const std::vector<TransformCase> cases = {
      {"max range", cmd::MaxRangeTransform, nullptr, [] { return std::make_unique<FeatNormalizeUtils::Creator>(); }},
      {"z-transform", cmd::ZTransform, nullptr, [] { return std::make_unique<FeatNormalizeSUtils::Creator>(); }},
      {"equal width", cmd::EqualWidthBinning,
       [](ScriptedUIServices& ui) {
         ui.scriptDialogOf<CInputDialog>([](CInputDialog& d) {
           EXPECT_EQ(d.prompt, "Enter the number of folds");
           // The offered value is checked on all three runs of the case. It has to be 10 again on
           // the second and third run although 4 was accepted on the first, so this prompt does
           // not remember its answer.
           EXPECT_EQ(d.value, "10");
           d.value = "4";
           return true;
         });
       },
       [] { return std::make_unique<FeatDiscretizeELUtils::Creator>(4); }},
      {"equal frequency", cmd::EqualFrequencyBinning,
       [](ScriptedUIServices& ui) {
         // The comma expression stores the answer and then returns true, which accepts the dialog.
         ui.scriptDialogOf<CInputDialog>([](CInputDialog& d) { return d.value = "3", true; });
       },
       [] { return std::make_unique<FeatDiscretizeESUtils::Creator>(3); }},
      {"mvdm bottom-up", cmd::MvdmClusteringDiscretization,
       [](ScriptedUIServices& ui) {
         ui.scriptDialogOf<CInputClusterDialog>([](CInputClusterDialog&) { return true; });
       },
       [] {
         // The dialog's defaults as settings.
         FeatDiscretizeClusteringUtils::Settings s;
         // These values must follow the dialog's defaults, because the script above accepts the
         // dialog unchanged. The kind 3, formula 3 and cut of 93.0 are the ones
         // TheClusteringDialogsOfferTheLastAcceptedValues expects to be offered first.
         s.distanceKind = 3;
         s.formula = 3;
         s.directMode = false;
         s.initialKind = 0;
         s.cutPercent = 93.0;
         return std::make_unique<FeatDiscretizeClusteringUtils::Creator>(s, 10);
       }},
      {"mvdm top-down", cmd::MvdmClusteringDiscretization,
       [](ScriptedUIServices& ui) {
         ui.scriptDialogOf<CInputClusterDialog>([](CInputClusterDialog& d) {
           // The command id is the same as for bottom-up; this flag alone selects the other
           // algorithm. The nearest-distance stop with its 0.5 is matched below by directMode and
           // mvdmCoefficient.
           d.topDown = true;
           d.nearestDistanceStop = true;
           d.nearestCoefficient = 0.5;
           return true;
         });
       },
       [] {
         FeatDiscretizeClusteringTopDownUtils::Settings s;
         s.distanceKind = 3;
         s.formula = 3;
         s.directMode = true;
         s.mvdmCoefficient = 0.5;
         return std::make_unique<FeatDiscretizeClusteringTopDownUtils::Creator>(s);
       }},
      {"entropy", cmd::EntropyDiscretization,
       [](ScriptedUIServices& ui) {
         ui.scriptDialogOf<CInputEntropyDialog>([](CInputEntropyDialog& d) {
           EXPECT_EQ(d.kind, 1);
           // A kind other than the offered 1, so the answer itself has to reach the transform. As
           // with the folds, 1 must be offered again on each run of the case.
           d.kind = 2;
           return true;
         });
       },
       [] { return std::make_unique<FeatDiscretizeEntropyUtils::Creator>(2); }},
      {"centres", cmd::CentersClusteringDiscretization,
       [](ScriptedUIServices& ui) {
         ui.scriptDialogOf<CInputCentersClustering>([](CInputCentersClustering& d) {
           // The criterion is left at its default of 0, which is the second argument of the
           // creator below.
           d.multiplier = 2.0;
           return true;
         });
       },
       [] { return std::make_unique<FeatDiscretizeClusteringCentersUtils::Creator>(2.0, 0); }},
  };
  return cases;
}

}  // namespace

// Each case runs its command three times, answering Yes, Cancel and No to the question about the
// target. The in-place run comes last because the first two need the source data unchanged.
TEST_F(PrepTest, EveryTransformGoesIntoANewDocumentOrInPlaceAsTheLibraryComputesIt) {
  const std::string original = textOf(data());
  // Kept apart from the document, since the No run changes the document's data. Each case ends by
  // handing the document a fresh copy of this one, so it survives the whole loop.
  const auto pristine = privateCopy(data());
  for (const TransformCase& c : transformCases()) {
    SCOPED_TRACE(c.name);
    // Accepted clustering values carry over to the next dialog. The bottom-up case accepts what it
    // is offered, so values left from earlier would change its result.
    CPrepDialogMemory::reset();
    const std::string expected = transformedText(data(), *c.creator());
    // If a transform left the example as it was, the comparisons below could not tell a working
    // command from one that does nothing.
    ASSERT_NE(expected, original);

    // Yes: a new document, this one untouched.
    if (c.dialog) c.dialog(ui);
    // Answers are queued before the command runs, because the dialogs and the question come up
    // inside run.
    ui.answerMessage(MessageAnswer::Yes);
    run(c.id);
    CDSDocument* result = titled("orchard.name - Transformed");
    ASSERT_NE(result, nullptr) << testing::PrintToString(ui.messageTexts());
    EXPECT_EQ(textOf(*result->GetDataSet()), expected);
    EXPECT_TRUE(result->IsModified());
    EXPECT_EQ(textOf(data()), original);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(recorder.hints.empty());
    // Closing the result brings the count back to one for the Cancel check, and keeps titled from
    // finding this document in the next case.
    result->OnCloseDocument();

    // Cancel: nothing at all.
    if (c.dialog) c.dialog(ui);
    ui.answerMessage(MessageAnswer::Cancel);
    run(c.id);
    EXPECT_EQ(documentCount(), 1u);
    EXPECT_EQ(textOf(data()), original);
    EXPECT_EQ(ui.messages().back().text, "Do you want to move results in new DataSet?");
    EXPECT_EQ(ui.messages().back().buttons, MessageButtons::YesNoCancel);

    // No: in place, modified, every view rebinds its columns.
    if (c.dialog) c.dialog(ui);
    ui.answerMessage(MessageAnswer::No);
    run(c.id);
    EXPECT_EQ(textOf(data()), expected);
    EXPECT_TRUE(document->IsModified());
    // Comparing the whole list also fixes the number of updates: exactly one hint, not one per
    // feature.
    EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintStructure});
    EXPECT_TRUE(ui.unexpected().empty()) << testing::PrintToString(ui.unexpected());

    // Back to the example for the next case.
    document->SetDataSet(privateCopy(*pristine));
    document->SetModifiedFlag(false);
    // Cleared after SetDataSet, so neither the No run's hint nor any sent by the swap reaches the
    // next case, which expects an empty list after its Yes run.
    recorder.hints.clear();
    ui.clearRecords();
  }
}

TEST_F(PrepTest, TheClusteringDialogsOfferTheLastAcceptedValues) {
  // The first time: the dialog's own defaults, and criterion 0 with multiplier 3 for centres.
  ui.scriptDialogOf<CInputClusterDialog>([](CInputClusterDialog& d) {
    EXPECT_EQ(d.distanceType, 3);
    EXPECT_EQ(d.radiusFormula, 3);
    EXPECT_EQ(d.advanced.cutPercent, 93.0);
    d.distanceType = 4;
    d.advanced.initialMethod = CInputMVDMAdvancedDialog::InitialEqualWidth;
    d.advanced.initialParameter = 5;
    return true;
  });
  ui.answerMessage(MessageAnswer::Yes);
  ui.scriptDialogOf<CInputClusterDialog>([](CInputClusterDialog& d) {
    EXPECT_EQ(d.distanceType, 4);
    EXPECT_EQ(d.advanced.initialMethod, CInputMVDMAdvancedDialog::InitialEqualWidth);
    EXPECT_EQ(d.advanced.initialParameter, 5);
    d.distanceType = 0;
    return false;  // a cancelled dialog is not remembered
  });
  ui.scriptDialogOf<CInputClusterDialog>([](CInputClusterDialog& d) {
    EXPECT_EQ(d.distanceType, 4);
    return false;
  });
  // The three scripts are used up in order. Only the first run accepts its dialog and goes on to
  // the question, which is why a single answer is queued for three runs. The second sets the
  // distance to 0 but cancels, so the third must still offer 4.
  for (int i = 0; i < 3; ++i) run(cmd::MvdmClusteringDiscretization);

  ui.scriptDialogOf<CInputCentersClustering>([](CInputCentersClustering& d) {
    EXPECT_EQ(d.criterion, 0);
    EXPECT_EQ(d.multiplier, 3.0);
    d.criterion = 2;
    // A multiplier of 0 passes here because criterion 2 is chosen. With the criterion left at 0
    // the same multiplier is refused, as the "no multiplier" case of the next test shows.
    d.multiplier = 0;
    return true;
  });
  ui.answerMessage(MessageAnswer::Yes);
  ui.scriptDialogOf<CInputCentersClustering>([](CInputCentersClustering& d) {
    EXPECT_EQ(d.criterion, 2);
    EXPECT_EQ(d.multiplier, 0.0);
    return false;
  });
  run(cmd::CentersClusteringDiscretization);
  run(cmd::CentersClusteringDiscretization);
  // The expectations inside a script run only if its dialog opens, so a script left unused would
  // hide them.
  EXPECT_TRUE(ui.allScriptsUsed());
  EXPECT_TRUE(ui.unexpected().empty()) << testing::PrintToString(ui.unexpected());
  // The criterion alone allows a multiplier of 0.
  EXPECT_NE(titled("orchard.name - Transformed"), nullptr);
}

TEST_F(PrepTest, RefusedParametersAndFailuresLeaveTheDataSetAsItWas) {
  const std::string original = textOf(data());
  struct Case {
    const char* name;
    unsigned id;
    std::function<void()> script;
    // Left empty where the wording is not checked; the test then asks only that some message was
    // shown.
    std::string message;
  };
  // "1" and "abc" get the same message: text that is not a number fails the lower bound of 2 just
  // as a number that is too small does.
  const std::vector<Case> cases = {
      {"one fold", cmd::EqualWidthBinning,
       [&] { ui.scriptDialogOf<CInputDialog>([](CInputDialog& d) { return d.value = "1", true; }); },
       "The number of folds is supposed to be at least 2"},
      {"text for folds", cmd::EqualFrequencyBinning,
       [&] { ui.scriptDialogOf<CInputDialog>([](CInputDialog& d) { return d.value = "abc", true; }); },
       "The number of folds is supposed to be at least 2"},
      {"no multiplier", cmd::CentersClusteringDiscretization,
       [&] {
         ui.scriptDialogOf<CInputCentersClustering>([](CInputCentersClustering& d) { return d.multiplier = 0, true; });
       },
       "The distance scale multiplier is supposed to be > 0"},
      {"no class for entropy", cmd::EntropyDiscretization,
       [&] {
         // This changes the document's own data for good, so the case has to stay last in the
         // list.
         data().setNoClass();
         ui.scriptDialogOf<CInputEntropyDialog>([](CInputEntropyDialog&) { return true; });
         ui.answerMessage(MessageAnswer::No);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clearRecords();
    c.script();
    // Read after the script, because the entropy script itself removes the class. Taken earlier,
    // the text would differ even if the command left the data alone.
    const std::string before = textOf(data());
    run(c.id);
    ASSERT_FALSE(ui.messages().empty());
    if (!c.message.empty()) {
      EXPECT_EQ(ui.messages().back().text, c.message);
    }
    EXPECT_EQ(textOf(data()), before);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(documentCount(), 1u);
  }
}
