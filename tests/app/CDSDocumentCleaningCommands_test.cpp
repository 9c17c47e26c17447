// Missing values, outliers and noise: the commands against the library on the same data.
#include "PrepFixture.h"
#include "app/dialogs/CCleaningDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CParamListDlg.h"
#include "learn/modifiers/KNNNoiseDetector.h"
#include "library/support/vekTestMetric.h"
#include "transform/IsOutLayerByDist.h"
#include "transform/IsOutLayerByFrecquency.h"
#include "transform/vekValuePredicates.h"

namespace {

// The replacement's metric: unnormalised Euclidean, MVDM or overlay, power 2.
std::string replacedText(const vekDataSet& data, bool perClass, bool mvdm) {
  // Works on a copy so that the caller's data keeps its gaps. The metric is trained on that copy
  // before the call fills anything in, so replaced values do not influence it.
  auto copy = privateCopy(data);
  copy->replaceMissing(*vekTest::trainedMetric(*copy, 2.0, mvdm), perClass);
  return textOf(*copy);
}

int missingCount(const vekDataSet& data) {
  int n = 0;
  // Adds one per example, however many of its values are missing.
  for (const auto& item : data.items()) n += hasMissingValue(item.sample);
  return n;
}

}  // namespace

TEST_F(PrepTest, MissingValuesAreReplacedPerClassOrOverAllExamples) {
  // Without a gap in the data the comparisons below would hold even if the command did nothing.
  ASSERT_GT(missingCount(data()), 0);
  struct Case {
    unsigned id;
    bool perClass;
    bool mvdm;
    bool newDataSet;
  };
  // The case that works in place must be last: it fills the gaps in data(), while the two before
  // it put their result in a new dataset and leave the source for the next case.
  for (const Case c : {Case{cmd::ReplaceMissingConditionally, true, true, true},
                       Case{cmd::ReplaceMissingUnconditionally, false, false, true},
                       Case{cmd::ReplaceMissingUnconditionally, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.id << " mvdm " << c.mvdm << " new " << c.newDataSet);
    // Computed before the command runs, because the last case overwrites the data it starts from.
    const std::string expected = replacedText(data(), c.perClass, c.mvdm);
    ui.scriptDialogOf<CReplaceMissing>([&](CReplaceMissing& d) {
      // Checks what the dialog offers at first, then sets the choices of this case.
      EXPECT_TRUE(d.newDataSet);
      EXPECT_TRUE(d.useMVDM);
      EXPECT_TRUE(d.mvdmAllowed);
      d.useMVDM = c.mvdm;
      d.newDataSet = c.newDataSet;
      return true;
    });
    const std::string before = textOf(data());
    run(c.id);
    if (c.newDataSet) {
      CDSDocument* result = titled("orchard.name with replaced missing values");
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(textOf(*result->GetDataSet()), expected);
      EXPECT_EQ(textOf(data()), before);
      EXPECT_TRUE(recorder.hints.empty());
      // The second case gives its result the same title, so this one must be gone for titled() to
      // find the right document.
      result->OnCloseDocument();
    } else {
      EXPECT_EQ(textOf(data()), expected);
      EXPECT_EQ(missingCount(data()), 0);
      EXPECT_TRUE(document->IsModified());
      // One hint in all: the cases before this one left the recorder empty.
      EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintValuesChanged});
    }
  }
  EXPECT_GT(ui.waitCount(), 0);
  EXPECT_TRUE(ui.unexpected().empty());
}

TEST_F(PrepTest, WithoutAClassTheClassCommandsAreDisabledAndMVDMIsNotOffered) {
  const unsigned needClass[] = {cmd::ReplaceMissingConditionally, cmd::RemoveOutliersConditionally, cmd::ExtractClasses,
                                cmd::SplitConditionally};
  const unsigned always[] = {cmd::Structure,
                             cmd::MaxRangeTransform,
                             cmd::ZTransform,
                             cmd::EqualWidthBinning,
                             cmd::EqualFrequencyBinning,
                             cmd::MvdmClusteringDiscretization,
                             cmd::EntropyDiscretization,
                             cmd::CentersClusteringDiscretization,
                             cmd::RemoveAllMissing,
                             cmd::ReplaceMissingUnconditionally,
                             cmd::RemoveOutliersUnconditionally,
                             cmd::SplitUnconditionally,
                             cmd::AppendDataSet,
                             cmd::RemoveLastColumn,
                             cmd::DuplicateDataSet,
                             cmd::AddNoisyData,
                             cmd::ChangeDataWithNoise};
  // The same ids are checked before and after the class is taken away, so it is the missing class
  // that disables them and nothing else about the document.
  for (unsigned id : needClass) EXPECT_TRUE(enabled(id)) << id;
  data().setNoClass();
  for (unsigned id : needClass) EXPECT_FALSE(enabled(id)) << id;
  for (unsigned id : always) EXPECT_TRUE(enabled(id)) << id;

  ui.scriptDialogOf<CReplaceMissing>([](CReplaceMissing& d) {
    EXPECT_FALSE(d.useMVDM);
    EXPECT_FALSE(d.mvdmAllowed);
    // Returning false cancels the dialog: its presets are all that is of interest here.
    return false;
  });
  ui.scriptDialogOf<COutlyaersDlg>([](COutlyaersDlg& d) {
    EXPECT_FALSE(d.mvdmAllowed);
    return false;
  });
  run(cmd::ReplaceMissingUnconditionally);
  run(cmd::RemoveOutliersUnconditionally);
  EXPECT_TRUE(ui.allScriptsUsed());
}

TEST_F(PrepTest, OutliersOfEveryVisibleFeatureAreRemovedAsThePredicatesJudgeTheWholeDataSet) {
  // The second round starts from what the first one left. The expected result is therefore copied
  // from data() anew each time.
  for (const bool perClass : {false, true}) {
    SCOPED_TRACE(perClass);
    // The library: every predicate built first, then applied in visible order.
    auto expected = privateCopy(data());
    auto outliers = std::unique_ptr<vekDataSet>(expected->copyStructure());
    std::vector<std::unique_ptr<vekDataSet::ExampleCondClass>> predicates;
    // All predicates are built before any example is taken out. One built later would get its
    // mean, deviation or frequencies from a reduced dataset and could judge the same example
    // differently.
    for (const vekFeatureAttr& f : expected->getFeatures().getOrder()) {
      if (f.isContinuous())
        predicates.push_back(perClass ? std::unique_ptr<vekDataSet::ExampleCondClass>(
                                            std::make_unique<IsOutLayerByDistC>(f, *expected, 1.5))
                                      : std::make_unique<IsOutLayerByDistU>(f, *expected, 1.5));
      else
        predicates.push_back(
            perClass ? std::unique_ptr<vekDataSet::ExampleCondClass>(
                           std::make_unique<IsOutLayerByFrecquencyC>(f, *expected, 0.25))
                     : std::make_unique<IsOutLayerByFrecquency>(f, expected->itemsBegin(), expected->itemsEnd(), 0.25));
    }
    int removed = 0;
    // Examples matched by one predicate have left the dataset before the next is applied, so an
    // example that is an outlier in two features is moved once. The order of the predicates also
    // decides the order of the moved examples.
    for (auto& p : predicates) removed += expected->selectItems(*p, outliers.get(), true);
    ASSERT_GT(removed, 0);

    ui.scriptDialogOf<COutlyaersDlg>([](COutlyaersDlg& d) {
      EXPECT_EQ(d.deviations, 1.0);
      EXPECT_EQ(d.frequencyLimit, 20.0);
      EXPECT_TRUE(d.mvdmAllowed);
      d.deviations = 1.5;
      // The dialog takes a percentage where the predicates take a fraction: 25 here matches the
      // 0.25 above.
      d.frequencyLimit = 25;
      d.moveToNewDataSet = true;
      return true;
    });
    run(perClass ? cmd::RemoveOutliersConditionally : cmd::RemoveOutliersUnconditionally);
    EXPECT_EQ(textOf(data()), textOf(*expected));
    CDSDocument* moved = titled("orchard.name outlayers");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(textOf(*moved->GetDataSet()), textOf(*outliers));
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintValuesChanged});
    // Closed and cleared so that the next round finds its own document under this title and a
    // single hint.
    moved->OnCloseDocument();
    recorder.hints.clear();
  }
}

TEST_F(PrepTest, NoOutlierOpensNoDocumentAndChangesNothing) {
  ui.scriptDialogOf<COutlyaersDlg>([](COutlyaersDlg& d) {
    // Limits that no example can exceed: 100000 deviations for continuous features and a frequency
    // below 0 percent for nominal ones. A new dataset is asked for all the same, to show that none
    // is opened for an empty result.
    d.deviations = 100000;
    d.frequencyLimit = 0;
    d.moveToNewDataSet = true;
    return true;
  });
  run(cmd::RemoveOutliersUnconditionally);
  EXPECT_EQ(data().getItemCount(), 30u);
  EXPECT_EQ(documentCount(), 1u);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(recorder.hints.empty());
}

TEST_F(PrepTest, ExamplesWithMissingValuesGoToTheChosenDestination) {
  const int withMissing = missingCount(data());
  ASSERT_GT(withMissing, 0);
  // The other dataset has the same structure but may number its texts differently, so copying the
  // bare codes would change what the moved examples say.
  CDSDocument* other = openReordered("other");
  ASSERT_NE(other, nullptr);
  HintRecorder otherHints;
  other->AddView(&otherHints);

  // Into another open dataset of the same structure, whose codes name other texts.
  std::vector<std::string> movedTexts;
  // The texts are noted before the command, as the examples leave this dataset with it.
  for (const auto& item : data().items())
    if (hasMissingValue(item.sample))
      movedTexts.push_back(data().getFeatures().getFeature(3)->formatValue(item.sample[3]));
  ui.scriptDialogOf<CSelectDSDestination>([&](CSelectDSDestination& d) {
    EXPECT_EQ(d.mode, CDestinationChoice::Delete);
    // The document itself is not offered as a destination, which leaves the one other open
    // dataset.
    EXPECT_EQ(d.GetCandidates(), std::vector<CDSDocument*>{other});
    EXPECT_EQ(d.chosen, 0);
    d.mode = CDestinationChoice::MoveTo;
    return true;
  });
  run(cmd::RemoveAllMissing);
  EXPECT_EQ(missingCount(data()), 0);
  EXPECT_EQ(data().getItemCount(), 30u - withMissing);
  const vekDataSet& target = *other->GetDataSet();
  // The moved examples are added after the 30 already there, so the first one has index 30 and
  // their order is kept.
  ASSERT_EQ(target.getItemCount(), 30u + withMissing);
  for (std::size_t i = 0; i < movedTexts.size(); ++i)
    EXPECT_EQ(target.getFeatures().getFeature(3)->formatValue(target.getItem(30 + i).sample[3]), movedTexts[i]);
  EXPECT_TRUE(other->IsModified());
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(otherHints.hints, std::vector<long>{CDSDocument::HintValuesChanged});
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintValuesChanged});
  // The recorder is a local object, so the document must let go of it before the test ends.
  other->RemoveView(&otherHints);

  // Nothing left to take: nothing is marked (the document is saved first).
  document->SetModifiedFlag(false);
  ui.scriptDialogOf<CSelectDSDestination>([](CSelectDSDestination&) { return true; });
  run(cmd::RemoveAllMissing);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(PrepTest, ASecondNoisyColumnMayNotTakeTheNameOfTheFirst) {
  // Three answers for two commands. The first accepts the suggested "noise", the second accepts it
  // again and is refused, and the third answers that same dialog with a free name.
  for (int i = 0; i < 2; ++i) ui.scriptDialogOf<CAddNoisyColumn>([](CAddNoisyColumn&) { return true; });
  ui.scriptDialogOf<CAddNoisyColumn>([](CAddNoisyColumn& d) {
    d.name = "noise2";
    return true;
  });
  run(cmd::AddNoisyData);
  run(cmd::AddNoisyData);
  ASSERT_EQ(ui.validationFailures().size(), 1u);
  EXPECT_EQ(ui.validationFailures()[0].message, "Another feature is already named \"noise\".");
  // Five features and two added ones; the refused attempt must not leave a column behind.
  ASSERT_EQ(data().getFeatureCount(), 7);
  EXPECT_EQ(data().getFeatures().getFeature(6)->getName(), "noise2");
}

TEST_F(PrepTest, ANoisyColumnIsAddedAndNoiseChangesOneNominalFeature) {
  ui.scriptDialogOf<CAddNoisyColumn>([](CAddNoisyColumn& d) {
    EXPECT_EQ(d.type, CAddNoisyColumn::Continuous);
    EXPECT_EQ(d.name, "noise");
    d.minimum = 5;
    d.maximum = 6;
    return true;
  });
  ui.scriptDialogOf<CAddNoisyColumn>([](CAddNoisyColumn& d) {
    d.type = CAddNoisyColumn::Discrete;
    d.name = "words";
    // Line ends and spaces both separate the values, and the empty line between them yields none:
    // the codes become "a", "b" and "c".
    d.values = "  a\r\n\r\nb c ";
    d.missingPercent = 50;
    return true;
  });
  run(cmd::AddNoisyData);
  run(cmd::AddNoisyData);
  ASSERT_EQ(data().getFeatureCount(), 7);
  const vekFeatureAttr& noise = *data().getFeatures().getFeature(5);
  EXPECT_EQ(noise.getName(), "noise");
  for (const auto& item : data().items()) {
    // The bounds typed into the first dialog are 5 and 6, and both may occur.
    EXPECT_GE(item.sample[5], 5.0);
    EXPECT_LE(item.sample[5], 6.0);
  }
  EXPECT_EQ(data().getFeatures().getFeature(6)->getCodes()->texts(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(recorder.hints, (std::vector<long>{CDSDocument::HintStructure, CDSDocument::HintStructure}));
  EXPECT_TRUE(document->IsModified());

  // The visible nominal features, then the class, which is preset.
  const auto classCodes = [&] {
    std::vector<double> v;
    for (const auto& item : data().items()) v.push_back(item.sample[4]);
    return v;
  };
  // Holds the codes by value, so the command cannot change them along with the data.
  const auto before = classCodes();
  ui.scriptDialogOf<CAddNoiseData>([&](CAddNoiseData& d) {
    std::vector<std::string> names;
    for (const vekFeatureAttr* f : d.features) names.push_back(f->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"colour", "words", "ripeness"}));
    EXPECT_EQ(d.chosen, data().getFeatures().getClassFeature());
    EXPECT_EQ(d.noisePercent, 10.0);
    // With 10 percent a small dataset might come out unchanged by chance. The check below asks for
    // a difference somewhere in the column, not in every example.
    d.noisePercent = 100;
    return true;
  });
  run(cmd::ChangeDataWithNoise);
  EXPECT_NE(classCodes(), before);
  // The two added columns gave the first two hints, the noise gives the third.
  EXPECT_EQ(recorder.hints.size(), 3u);
}

TEST_F(PrepTest, NoiseWithAContinuousClassOffersTheVisibleNominalFeaturesOnly) {
  // Feature 0, "diameter", is continuous and cannot take nominal noise, so no feature is preset.
  // The former class joins the visible features and is offered as one of them.
  data().setClassIndex(0);
  ui.scriptDialogOf<CAddNoiseData>([&](CAddNoiseData& d) {
    EXPECT_EQ(d.features.size(), 2u);  // colour, ripeness (now visible)
    EXPECT_EQ(d.chosen, nullptr);
    return false;
  });
  run(cmd::ChangeDataWithNoise);
  EXPECT_TRUE(ui.allScriptsUsed());
}

TEST_F(PrepTest, KnnNoiseRemovalKeepsWhatTheDetectorKeepsUnderTheDataSetsName) {
  // The library on a copy, with the detector the dialog preselects.
  auto copy = privateCopy(data());
  // Both start as empty datasets with the structure of the source, ready for the detector to
  // divide the examples between them.
  vekDataSet expectedKept, expectedNoise;
  copy->copyStructure(&expectedKept);
  copy->copyStructure(&expectedNoise);
  {
    auto creator = KNNNoiseDetector::Factory::instance().createCreator(
        *KNNNoiseDetector::Factory::instance().createDefaultParams());
    // The casts are to references, so a factory that made another kind of object would end the
    // test with std::bad_cast.
    auto detector = dynamic_cast<vekDSModifier::Creator&>(*creator).create();
    dynamic_cast<vekDSNoiseDetector&>(*detector).trainAndDetect(*copy, &expectedKept, &expectedNoise, true);
  }
  // Makes sure the detector finds something; otherwise a command that removed nothing would pass.
  ASSERT_GT(expectedNoise.getItemCount(), 0u);

  ui.scriptDialogOf<CParamsListDlg_DS>([](CParamsListDlg_DS& d) {
    EXPECT_EQ(d.GetCaption(), "KNN parameters");
    EXPECT_EQ(d.GetCheckText(), "Add noise to different data set");
    d.createNewDataSet = true;
    return true;
  });
  run(cmd::RemoveByKnn);
  EXPECT_EQ(data().getName(), "ORCHARD");
  // The name is set so that the text comparison covers it too: the kept examples must stand under
  // the dataset's former name.
  expectedKept.setName("ORCHARD");
  EXPECT_EQ(textOf(data()), textOf(expectedKept));
  CDSDocument* noise = titled("KNN noise");
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->GetDataSet()->getItemCount(), expectedNoise.getItemCount());
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(recorder.hints, std::vector<long>{CDSDocument::HintValuesChanged});

  // Without a class the command is disabled and does nothing.
  data().setNoClass();
  EXPECT_FALSE(enabled(cmd::RemoveByKnn));
}
