// The "Data preparation" commands of the dataset document.
#include <cstdlib>

#include "app/CDSDocument.h"
#include "app/CPrepDialogMemory.h"
#include "app/DataSetCopies.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CCleaningDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CFeaturesDlg.h"
#include "app/dialogs/CInputDialog.h"
#include "app/dialogs/CParamListDlg.h"
#include "dataset/vekCodeTranslation.h"
#include "dataset/vekDataSet.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekMetric.h"
#include "distance/vekOverlayDistance.h"
#include "evaluate/vekSplitter.h"
#include "learn/modifiers/KNNNoiseDetector.h"
#include "runtime/NumberText.h"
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
#include "transform/vekValuePredicates.h"

// Carries out the dataset document's preparation commands: a handler usually takes its choices
// from a dialog, computes, and then either changes dataset_ or passes a result to
// CreateDataSetDocument. Scaling and discretising go through ApplyTransform; missing values,
// outliers and splits each have one routine whose perClass flag selects the variant. Code that
// writes values into the examples gets the dataset from DataSetForInPlaceWrite, and a change to
// the open document ends in OnDataSetChanged. The clustering commands keep their accepted settings
// in one CPrepDialogMemory, built on first use and shared by every document.
CPrepDialogMemory& CPrepDialogMemory::instance() {
  static CPrepDialogMemory memory;
  return memory;
}

namespace {

// The metric of missing-value replacement: unnormalised Euclidean for continuous features,
// MVDM (q = 1) or overlay for nominal ones, power 2, missing values counted.
std::unique_ptr<vekMetric> replacementMetric(vekDataSet& data, bool mvdm) {
  // Only the nominal half of the metric depends on the flag; the continuous half below is the same
  // in both cases.
  std::unique_ptr<vekDistance::Creator> discrete;
  if (mvdm)
    discrete = std::make_unique<MVDMUiliities::Creator>(1.0);
  else
    discrete = std::make_unique<DistanceUtils::OverlayCreator>(
        DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance());
  const vekMetric::Creator creator(std::make_unique<DistanceUtils::ContCreator>(
                                       DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(), false),
                                   std::move(discrete), 2.0, false);
  auto metric = creator.createMetric();
  // The metric learns from the dataset it is given, so a caller has to build it before any gap in
  // that dataset is filled.
  metric->train(data);
  return metric;
}

// Turns the accepted clustering dialog into one of two creators. The top-down one takes four
// settings; the bottom-up one takes those four, further fields of the main dialog and the advanced
// page, which has no effect on a top-down run.
std::unique_ptr<vekFeatTransform::Creator> clusteringCreator(const CInputClusterDialog& dialog) {
  if (dialog.topDown) {
    FeatDiscretizeClusteringTopDownUtils::Settings settings;
    settings.distanceKind = dialog.distanceType;
    settings.formula = dialog.radiusFormula;
    settings.directMode = dialog.nearestDistanceStop;
    settings.mvdmCoefficient = dialog.nearestCoefficient;
    return std::make_unique<FeatDiscretizeClusteringTopDownUtils::Creator>(settings);
  }
  const CInputMVDMAdvancedDialog& advanced = dialog.advanced;
  FeatDiscretizeClusteringUtils::Settings settings;
  settings.foldingType = dialog.foldingType;
  settings.distanceKind = dialog.distanceType;
  settings.formula = dialog.radiusFormula;
  settings.labelsBound = dialog.labelsBound;
  settings.priority = dialog.priority;
  settings.plainLinearDistance = dialog.distInsteadOfDiff;
  settings.directMode = dialog.nearestDistanceStop;
  settings.mvdmCoefficient = dialog.nearestCoefficient;
  settings.sizeMultiplier = dialog.sizeMultiplier;
  settings.initialKind = advanced.initialMethod;
  // The advanced parameter is used twice: as initialValue only for the central-elements start, and
  // for every start, cut to a whole number, as the creator's second argument. A parameter of 7.9
  // is passed there as 7. For other starts initialValue keeps the default of Settings.
  if (advanced.initialMethod == CInputMVDMAdvancedDialog::InitialCentralElements)
    settings.initialValue = advanced.initialParameter;
  settings.postMethod = advanced.postMethod;
  settings.initialCriterion = advanced.optimizeCriterion;
  settings.cutPercent = advanced.cutPercent;
  return std::make_unique<FeatDiscretizeClusteringUtils::Creator>(settings,
                                                                  static_cast<int>(advanced.initialParameter));
}

// The choice of the kNN noise detector for noise removal.
class NoiseRemovalList : public FactoryParams::ListOf<NoiseRemovalList> {
 public:
  // The single entry edited in the parameter dialog; OnRemoveByKnn creates its modifier from
  // whatever this factory holds once the dialog is accepted.
  FactoryParams::Factory modification{"ENN modification", "ENN Modification", KNNNoiseDetector::Factory::instance(),
                                      &KNNNoiseDetector::Factory::instance(), false};
  // Must equal the number of entries handed to pick below; a further parameter needs both lines
  // changed.
  int getCount() const override { return 1; }
  FactoryParams::Base* getParam(int i) override { return pick(i, {&modification}); }
};

// Takes a share between 0 and 1 and formats it as a percentage without the sign: 0.25 is formatted
// as 25.
std::string percentText(double share) { return crt::formatGeneral(share * 100); }

}  // namespace

// Binds each command id to its handler through one of two registrars. OnClassCommand is used for
// the handlers that need a class feature, such as those that call getClassIndex(). The handlers
// use dataset_ without testing it, so they may run only while the document holds a dataset.
void CDSDocument::RegisterPrepCommands() {
  OnDataSetCommand(cmd::Structure, [this] { OnStructure(); });
  OnDataSetCommand(cmd::MaxRangeTransform, [this] { OnMaxRangeTransform(); });
  OnDataSetCommand(cmd::ZTransform, [this] { OnZTransform(); });
  OnDataSetCommand(cmd::EqualWidthBinning, [this] { OnEqualWidthBinning(); });
  OnDataSetCommand(cmd::EqualFrequencyBinning, [this] { OnEqualFrequencyBinning(); });
  OnDataSetCommand(cmd::MvdmClusteringDiscretization, [this] { OnMvdmClusteringDiscretization(); });
  OnDataSetCommand(cmd::EntropyDiscretization, [this] { OnEntropyDiscretization(); });
  OnDataSetCommand(cmd::CentersClusteringDiscretization, [this] { OnCentersClusteringDiscretization(); });
  OnDataSetCommand(cmd::RemoveAllMissing, [this] { OnRemoveAllMissing(); });
  OnClassCommand(cmd::ReplaceMissingConditionally, [this] { OnReplaceMissingConditionally(); });
  OnDataSetCommand(cmd::ReplaceMissingUnconditionally, [this] { OnReplaceMissingUnconditionally(); });
  OnClassCommand(cmd::RemoveOutliersConditionally, [this] { OnRemoveOutliersConditionally(); });
  OnDataSetCommand(cmd::RemoveOutliersUnconditionally, [this] { OnRemoveOutliersUnconditionally(); });
  OnDataSetCommand(cmd::SplitUnconditionally, [this] { OnSplitUnconditionally(); });
  OnClassCommand(cmd::SplitConditionally, [this] { OnSplitConditionally(); });
  OnClassCommand(cmd::RemoveByKnn, [this] { OnRemoveByKnn(); });
  OnDataSetCommand(cmd::AppendDataSet, [this] { OnAppendDataSet(); });
  OnClassCommand(cmd::ExtractClasses, [this] { OnExtractClasses(); });
  OnDataSetCommand(cmd::RemoveLastColumn, [this] { OnRemoveLastColumn(); });
  OnDataSetCommand(cmd::DuplicateDataSet, [this] { OnDuplicateDataSet(); });
  OnDataSetCommand(cmd::AddNoisyData, [this] { OnAddNoisyData(); });
  OnDataSetCommand(cmd::ChangeDataWithNoise, [this] { OnChangeDataWithNoise(); });
}

// The closing step of a change to this document. It comes after the data has reached its final
// state, and the dataset and the histogram are told before the views, so that a view redrawing at
// once does not work from outdated results. The hint tells the views whether only values or also
// the feature structure changed.
void CDSDocument::OnDataSetChanged(long hint) {
  if (dataset_) dataset_->valuesChanged();
  InvalidateHistogram();
  SetModifiedFlag();
  UpdateAllViews(nullptr, hint);
}

// Separates the examples from those of other datasets before a caller writes into them, so the
// write stays within this document. Commands that only move or drop whole examples, such as
// OnRemoveAllMissing, use dataset_ directly. A dataset must be present.
vekDataSet& CDSDocument::DataSetForInPlaceWrite() {
  dataset_->makeItemsUnique();
  return *dataset_;
}

// Shared path of all scalings and discretisers. Cancel returns before any work; Yes modifies a
// private copy and leaves this document unmodified; No modifies the dataset in place. In both
// cases the transform is trained on the unchanged dataset_, so the two answers lead to the same
// transformed values.
void CDSDocument::ApplyTransform(const vekFeatTransform::Creator& creator) {
  const MessageAnswer answer = messageBox("Do you want to move results in new DataSet?", MessageButtons::YesNoCancel);
  if (answer == MessageAnswer::Cancel) return;
  // Trained before anything changes: a failure leaves every dataset as it was.
  const auto transform = TransformUtils::Creator(creator).createTransform();
  transform->train(*dataset_);
  if (answer == MessageAnswer::Yes) {
    auto copy = privateCopyOf(*dataset_);
    transform->modify(*copy);
    CreateDataSetDocument(GetTitle() + " - Transformed", copy);
    return;
  }
  // Only this branch touches the open document, so only it calls OnDataSetChanged. The structural
  // hint is used for every transform, since a discretiser changes the kind of a feature and not
  // just its values.
  transform->modify(DataSetForInPlaceWrite());
  OnDataSetChanged(HintStructure);
}

void CDSDocument::OnMaxRangeTransform() { ApplyTransform(FeatNormalizeUtils::Creator()); }

void CDSDocument::OnZTransform() { ApplyTransform(FeatNormalizeSUtils::Creator()); }

void CDSDocument::ApplyBinning(bool equalWidth) {
  CInputDialog input;
  input.prompt = "Enter the number of folds";
  input.value = "10";
  if (!UIServices::current().runDialog(input)) return;
  // atoi returns 0 for an empty box or text that does not start with a number, so both are refused
  // by the check below. Trailing text is ignored: "12abc" gives 12 folds.
  const int folds = std::atoi(input.value.c_str());
  if (folds <= 1) {
    messageBox("The number of folds is supposed to be at least 2");
    return;
  }
  if (equalWidth)
    ApplyTransform(FeatDiscretizeELUtils::Creator(folds));
  else
    ApplyTransform(FeatDiscretizeESUtils::Creator(folds));
}

void CDSDocument::OnMvdmClusteringDiscretization() {
  // The dialog works on a copy of the remembered settings, and the copy is stored back only on
  // acceptance, so cancelling it leaves the memory as it was. Storing happens before
  // ApplyTransform, so the settings are kept even if the user then cancels the question asked
  // there.
  CInputClusterDialog dialog = CPrepDialogMemory::instance().cluster;
  if (!UIServices::current().runDialog(dialog)) return;
  CPrepDialogMemory::instance().cluster = dialog;
  const CWaitCursor wait;
  // The creator is a temporary that lives until the end of this statement, which covers the whole
  // of ApplyTransform, including its training step.
  ApplyTransform(*clusteringCreator(dialog));
}

void CDSDocument::OnEntropyDiscretization() {
  // Built afresh on each call: unlike the two clustering commands, this one does not remember the
  // last choice.
  CInputEntropyDialog dialog;
  if (!UIServices::current().runDialog(dialog)) return;
  const CWaitCursor wait;
  ApplyTransform(FeatDiscretizeEntropyUtils::Creator(dialog.kind));
}

void CDSDocument::OnCentersClusteringDiscretization() {
  CPrepDialogMemory& memory = CPrepDialogMemory::instance();
  CInputCentersClustering dialog;
  dialog.criterion = memory.centresCriterion;
  dialog.multiplier = memory.centresMultiplier;
  if (!UIServices::current().runDialog(dialog)) return;
  memory.centresCriterion = dialog.criterion;
  memory.centresMultiplier = dialog.multiplier;
  // The multiplier is checked for criterion 0 only; under another criterion it is passed on as
  // entered. Written as a negation, the test refuses NaN along with zero and negative numbers,
  // which a plain <= 0 would not.
  if (dialog.criterion == 0 && !(dialog.multiplier > 0)) {
    messageBox("The distance scale multiplier is supposed to be > 0");
    return;
  }
  ApplyTransform(FeatDiscretizeClusteringCentersUtils::Creator(dialog.multiplier, dialog.criterion));
}

void CDSDocument::OnRemoveAllMissing() {
  CSelectDSDestination dialog(*this);
  if (!UIServices::current().runDialog(dialog)) return;
  const CWaitCursor wait;
  HasMissingValue1 anyMissing;
  CDSDocument* destination = dialog.GetDestination();
  // When no example matches, the command ends here, so neither document is marked as modified. The
  // destination may be null; then only this document is notified.
  if (moveExamples(*dataset_, anyMissing, destination, true) == 0) return;
  if (destination) destination->OnDataSetChanged(HintValuesChanged);
  OnDataSetChanged(HintValuesChanged);
}

// Fills gaps either in a copy, which is the preset choice, or in place. MVDM is offered, and
// preselected, only for a calibrated dataset.
void CDSDocument::ReplaceMissing(bool perClass) {
  CReplaceMissing dialog;
  dialog.newDataSet = true;
  dialog.useMVDM = dialog.mvdmAllowed = dataset_->isCalibrated();
  if (!UIServices::current().runDialog(dialog)) return;
  const CWaitCursor wait;
  // Both flags are tested, so a useMVDM left set cannot select MVDM for an uncalibrated dataset.
  // The metric is finished before either branch starts replacing, so filled-in values have no
  // influence on it.
  const auto metric = replacementMetric(*dataset_, dialog.useMVDM && dialog.mvdmAllowed);
  if (dialog.newDataSet) {
    auto copy = privateCopyOf(*dataset_);
    copy->replaceMissing(*metric, perClass);
    CreateDataSetDocument(GetTitle() + " with replaced missing values", copy);
    return;
  }
  DataSetForInPlaceWrite().replaceMissing(*metric, perClass);
  OnDataSetChanged(HintValuesChanged);
}

// Builds one predicate per feature and then removes the examples each one matches, collecting them
// in a new dataset if the user asked for that. perClass selects the class-wise form of each
// predicate.
void CDSDocument::RemoveOutliers(bool perClass) {
  COutlyaersDlg dialog;
  dialog.mvdmAllowed = dataset_->isCalibrated();
  if (!UIServices::current().runDialog(dialog)) return;
  auto destination = dialog.moveToNewDataSet ? emptyCopyOf(*dataset_) : nullptr;
  const CWaitCursor wait;
  // Every predicate is built from the complete dataset before anything is removed.
  std::vector<std::unique_ptr<vekDataSet::ExampleCondClass>> predicates;
  const bool mvdm = dialog.discreteMethod == COutlyaersDlg::ByMVDM && dialog.mvdmAllowed;
  for (const vekFeatureAttr& feature : dataset_->getFeatures().getOrder()) {
    // Continuous features are judged by distance whatever the dialog says. Nominal ones are judged
    // by distance under MVDM and by the frequency of their value otherwise.
    if (feature.isContinuous() || mvdm) {
      if (perClass)
        predicates.push_back(std::make_unique<IsOutLayerByDistC>(feature, *dataset_, dialog.deviations));
      else
        predicates.push_back(std::make_unique<IsOutLayerByDistU>(feature, *dataset_, dialog.deviations));
    } else {
      // The dialog gives a percentage and the predicates take a share: a limit of 5 becomes 0.05.
      const double share = dialog.frequencyLimit * 0.01;
      if (perClass)
        predicates.push_back(std::make_unique<IsOutLayerByFrecquencyC>(feature, *dataset_, share));
      else
        predicates.push_back(
            std::make_unique<IsOutLayerByFrecquency>(feature, dataset_->itemsBegin(), dataset_->itemsEnd(), share));
    }
  }
  int removed = 0;
  // Each predicate sees only what the earlier ones left, so an example that is an outlier in two
  // features is removed and counted once, by the first of them. A null destination means the
  // examples are not collected.
  for (const auto& predicate : predicates) removed += dataset_->selectItems(*predicate, destination.get(), true);
  // With nothing removed, the document stays unmodified and no empty outlier document is opened.
  if (removed == 0) return;
  OnDataSetChanged(HintValuesChanged);
  if (destination) CreateDataSetDocument(GetTitle() + " outlayers", destination);
}

// Builds a training set and, on request, a test set from the dataset, whose own examples all stay.
// A null test stands for "no rest wanted" throughout and selects splitInTwo in place of split.
void CDSDocument::Split(bool perClass) {
  std::unique_ptr<vekDataSet> train = emptyCopyOf(*dataset_);
  std::unique_ptr<vekDataSet> test;
  std::string trainTitle = GetTitle() + " : Train";
  std::string testTitle = GetTitle() + " : Test";
  if (perClass) {
    CClassSplitDlg dialog(*dataset_);
    if (!UIServices::current().runDialog(dialog)) return;
    if (dialog.generateRest) test = emptyCopyOf(*dataset_);
    vekSimpleSplitter splitter;
    // Each listed class value is split on its own, and train and test build up over the rounds. A
    // class with share 0.75 is divided 0.75 to 0.25 whatever the shares of the others. Examples
    // whose class value is not listed reach neither set.
    for (const auto& [value, share] : dialog.shares) {
      FeatureBelongsTo ofClass(dataset_->getClassIndex(), {value});
      const auto examples = emptyCopyOf(*dataset_);
      // The last argument false leaves the selected examples in dataset_; RemoveOutliers passes
      // true to take them out.
      dataset_->selectItems(ofClass, examples.get(), false);
      if (test)
        splitter.split(*examples, {train.get(), test.get()}, {share, 1 - share});
      else
        splitter.splitInTwo(*examples, train.get(), share);
    }
  } else {
    CDataSetDplitDlg dialog(dataset_->getItemCount());
    if (!UIServices::current().runDialog(dialog)) return;
    const double share = dialog.share;
    if (dialog.generateRest) test = emptyCopyOf(*dataset_);
    vekSimpleSplitter simple;
    vekStratifiedSplitter stratified;
    // Stratified splitting is used only on a calibrated dataset; otherwise the simple splitter
    // steps in without a message. The cast gives both arms the common base type, without which the
    // conditional would not compile. Both splitters are declared outside it, so the reference
    // stays valid.
    vekSplitter& splitter = dialog.splitter == CDataSetDplitDlg::Stratified && dataset_->isCalibrated()
                                ? static_cast<vekSplitter&>(stratified)
                                : simple;
    if (test)
      splitter.split(*dataset_, {train.get(), test.get()}, {share, 1 - share});
    else
      splitter.splitInTwo(*dataset_, train.get(), share);
    // A share of 0.75 gives "(75%)" and "(25%)". The class-wise split adds no percentage, since
    // each class has its own share.
    trainTitle += "(" + percentText(share) + "%)";
    testTitle += "(" + percentText(1 - share) + "%)";
  }
  // Selecting without removal lets the new sets hold the same examples as dataset_. They are
  // separated here, after the splitting and before a document takes them over, so that later edits
  // in one document do not show in another.
  train->makeItemsUnique();
  CreateDataSetDocument(trainTitle, train);
  if (!test) return;
  test->makeItemsUnique();
  // The third argument asks for a test document, the same role OnDuplicateDataSet passes on
  // through IsTestDocument().
  CreateDataSetDocument(testTitle, test, true);
}

void CDSDocument::OnRemoveByKnn() {
  NoiseRemovalList list;
  CParamsListDlg_DS dialog(list, "KNN parameters", "Add noise to different data set");
  if (!UIServices::current().runDialog(dialog)) return;
  // What the list creates must be a modifier creator, and its modifier must be a noise detector.
  // If either cast gives null, the command ends with the dataset unchanged.
  const std::unique_ptr<CreatorBase> made = list.modification.createCreator();
  const auto* creator = dynamic_cast<const vekDSModifier::Creator*>(made.get());
  if (!creator) return;
  const std::unique_ptr<vekDSModifier> modifier = creator->create();
  auto* detector = dynamic_cast<vekDSNoiseDetector*>(modifier.get());
  if (!detector) return;
  // Detected into fresh datasets: the document's examples change only once detection is
  // through, and the dataset keeps its name.
  const auto kept = emptyCopyOf(*dataset_);
  auto noise = dialog.createNewDataSet ? emptyCopyOf(*dataset_) : nullptr;
  {
    // The inner block ends the wait cursor before the views are updated and a new document opens.
    const CWaitCursor wait;
    // The detectors write their verdicts into the sample bodies.
    detector->trainAndDetect(DataSetForInPlaceWrite(), kept.get(), noise.get(), true);
  }
  // Exchanges only the example lists; the dataset object stays the same, so pointers to it remain
  // valid. The former list goes away with kept when the function returns.
  dataset_->items().swap(kept->items());
  OnDataSetChanged(HintValuesChanged);
  if (noise) CreateDataSetDocument("KNN noise", noise);
}

void CDSDocument::OnAppendDataSet() {
  // The dialog gathers its candidates on construction, so an empty list is reported before it is
  // shown.
  CSelectDSDlg dialog(sameStructureDocuments(*this, false));
  if (dialog.candidates.empty()) {
    messageBox("There are no datasets with similar structure!");
    return;
  }
  if (!UIServices::current().runDialog(dialog)) return;
  CDSDocument* chosen = dialog.GetChosen();
  // The chosen document's dataset is read here, so this has to come before that document may be
  // closed below. After the closing, chosen must not be used again.
  appendByCodeText(*dataset_, *chosen->GetDataSet());
  if (dialog.deleteSelected) chosen->OnCloseDocument();
  OnDataSetChanged(HintValuesChanged);
}

void CDSDocument::OnExtractClasses() {
  CMoveExamples dialog(*this);
  if (!UIServices::current().runDialog(dialog)) return;
  std::vector<double> values(dialog.selectedCodes.begin(), dialog.selectedCodes.end());
  // The selected codes, turned into doubles above, become the set of class values to match: an
  // example is taken if its class value is any one of them.
  FeatureBelongsTo ofClasses(dataset_->getClassIndex(), std::move(values));
  CDSDocument* destination = dialog.GetDestination();
  moveExamples(*dataset_, ofClasses, destination, dialog.removeFromCurrent);
  if (destination) destination->OnDataSetChanged(HintValuesChanged);
  OnDataSetChanged(HintValuesChanged);
}

void CDSDocument::OnRemoveLastColumn() {
  if (messageBox("This operation will permanently delete the last column in the dataset!\nDo you want to proceed?",
                 MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  // Reached only on an explicit Yes. The structural hint is needed because a feature disappears,
  // not just values.
  DataSetForInPlaceWrite().removeLastFeature();
  OnDataSetChanged(HintStructure);
}

void CDSDocument::OnDuplicateDataSet() {
  auto copy = privateCopyOf(*dataset_);
  // The copy takes over the role of its source: duplicating a test document gives another test
  // document.
  CreateDataSetDocument(GetTitle() + "(1)", copy, IsTestDocument());
}

void CDSDocument::OnAddNoisyData() {
  CAddNoisyColumn dialog(&dataset_->getFeatures());
  dialog.type = CAddNoisyColumn::Continuous;
  if (!UIServices::current().runDialog(dialog)) return;
  // Fetched only after the dialog is accepted, so cancelling leaves the examples as they are.
  vekDataSet& data = DataSetForInPlaceWrite();
  const double missing = dialog.missingPercent * 0.01;
  if (dialog.type == CAddNoisyColumn::Continuous)
    data.addNoisyContinuousColumn(dialog.name, dialog.weight, dialog.minimum, dialog.maximum, missing);
  else
    data.addNoisyNominalColumn(dialog.name, dialog.weight, std::make_unique<vekCodeList>(dialog.valueWords()), missing);
  OnDataSetChanged(HintStructure);
}

void CDSDocument::OnChangeDataWithNoise() {
  vekFeatureAttrSet& schema = dataset_->getFeatures();
  // Nominal features in their order, followed by the class feature if that is nominal too. The
  // pointers lead into the dataset's own schema, so it must not be replaced before injectNoise has
  // used the chosen one.
  std::vector<vekFeatureAttr*> candidates;
  for (vekFeatureIndex f : schema.getOrder().indices())
    if (schema.getFeature(f)->isNominal()) candidates.push_back(schema.getFeature(f));
  vekFeatureAttr* label = schema.getClassFeature();
  if (label && label->isNominal()) candidates.push_back(label);
  CAddNoiseData dialog(candidates);
  // A nominal class feature is preselected; otherwise the dialog starts with no choice.
  dialog.chosen = label && label->isNominal() ? label : nullptr;
  if (!UIServices::current().runDialog(dialog)) return;
  DataSetForInPlaceWrite().injectNoise(dialog.chosen, dialog.noisePercent * 0.01, dialog.missingPercent * 0.01);
  OnDataSetChanged(HintStructure);
}

void CDSDocument::OnStructure() {
  CFeaturesDlg dialog(dataset_->getFeatures());
  if (!UIServices::current().runDialog(dialog)) return;
  const vekFeatureAttrSet& edited = dialog.GetWorkingCopy();
  // The dialog edits a working copy, so cancelling changes nothing and accepting replaces the
  // schema as a whole. edited refers into the dialog and is valid only as long as the dialog
  // exists.
  dataset_->getFeatures() = edited;
  // The class is set on the dataset as well, after the schema is assigned, so that both agree on
  // which feature it is or that there is none.
  if (edited.hasClassFeature())
    dataset_->setClassIndex(edited.getClassIndex());
  else
    dataset_->setNoClass();
  OnDataSetChanged(HintStructure);
}
