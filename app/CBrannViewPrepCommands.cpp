// The grid commands that prepare one column's data (transform, missing values, outliers)
// and the row command "Remove".
#include "app/CBrannView.h"
#include "app/CDSDocument.h"
#include "app/DataSetCopies.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CCleaningDialogs.h"
#include "app/dialogs/CExampleMovingDialogs.h"
#include "app/dialogs/CParamListDlg.h"
#include "dataset/vekCodeTranslation.h"
#include "dataset/vekDataSet.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "distance/vekOverlayDistance.h"
#include "transform/IsOutLayerByDist.h"
#include "transform/IsOutLayerByFrecquency.h"
#include "transform/TransformUtils.h"
#include "transform/vekValuePredicates.h"

namespace {

// The distance that chooses a column's replacement values: unnormalised Euclidean for a
// continuous feature, MVDM (q = 1) or overlay for a nominal one.
std::unique_ptr<vekDistance> replacementDistance(const vekFeatureAttr& feature, vekDataSet& data, bool mvdm) {
  // For a continuous feature the mvdm argument has no effect. In each case the distance is trained
  // on this one column of the given data.
  if (feature.isContinuous())
    return DistanceUtils::ContCreator(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(), false)
        .createTrained(feature.getIndex(), data);
  // MVDM compares nominal values by how the classes are distributed among them, so mvdm may be
  // true only for a dataset with a class; ReplaceMissing ensures that.
  if (mvdm) return MVDMUiliities::Creator(1.0).createTrained(feature.getIndex(), data);
  return DistanceUtils::OverlayCreator(DistanceUtils::OverlayFactoryOf<vekOverlayDistance1>::instance())
      .createTrained(feature.getIndex(), data);
}

// The outlier test of one feature, within the example's class or over all examples.
std::unique_ptr<vekDataSet::ExampleCondClass> outlierTest(const vekFeatureAttr& feature, vekDataSet& data,
                                                          bool perClass, bool byDistance, double limit) {
  // The meaning of limit depends on byDistance: a number of deviations for the distance tests, a
  // percentage for the frequency tests.
  if (byDistance) {
    if (perClass) return std::make_unique<IsOutLayerByDistC>(feature, data, limit);
    return std::make_unique<IsOutLayerByDistU>(feature, data, limit);
  }
  // An entry of 5 becomes a share of 0.05.
  const double share = limit * 0.01;  // entered in percent
  if (perClass) return std::make_unique<IsOutLayerByFrecquencyC>(feature, data, share);
  return std::make_unique<IsOutLayerByFrecquency>(feature, data.itemsBegin(), data.itemsEnd(), share);
}

}  // namespace

void CBrannView::RegisterPrepCommands() {
  const auto onFeature = [this](unsigned id, auto handler) {
    OnCommand(id, [this, handler] {
      // The feature is looked up when the command runs, not when it is registered, so the handler
      // gets the column that is current then and never a null.
      if (vekFeatureAttr* feature = CurrentFeature()) handler(*feature);
    });
  };
  // Replacement and outlier removal leave the class alone.
  const auto onOrdinaryFeature = [this](unsigned id, auto handler) {
    OnCommand(id, [this, handler] {
      if (vekFeatureAttr* feature = CurrentFeature(); feature && !feature->isClass()) handler(*feature);
    });
  };
  // Greys the per-class items while the dataset has no class to group the examples by.
  const auto needsClass = [this](CCmdUI& ui) { ui.Enable(GetDataSet() && GetDataSet()->isCalibrated()); };
  onFeature(cmd::TransformColumn, [this](vekFeatureAttr& feature) { OnTransform(feature); });
  onFeature(cmd::RemoveMissingOfColumn, [this](vekFeatureAttr& feature) { OnRemoveMissing(feature); });
  onOrdinaryFeature(cmd::ReplaceMissingOfColumnPerClass, [this](vekFeatureAttr& f) { ReplaceMissing(f, true); });
  OnUpdateCommand(cmd::ReplaceMissingOfColumnPerClass, needsClass);
  onOrdinaryFeature(cmd::ReplaceMissingOfColumn, [this](vekFeatureAttr& f) { ReplaceMissing(f, false); });
  onOrdinaryFeature(cmd::RemoveOutliersOfColumnPerClass, [this](vekFeatureAttr& f) { RemoveOutliers(f, true); });
  OnUpdateCommand(cmd::RemoveOutliersOfColumnPerClass, needsClass);
  onOrdinaryFeature(cmd::RemoveOutliersOfColumn, [this](vekFeatureAttr& f) { RemoveOutliers(f, false); });
  // Registered without a feature wrapper because it works on rows; OnRemoveRows makes its own
  // checks for a dataset and a current cell.
  OnCommand(cmd::RemoveRows, [this] { OnRemoveRows(); });
}

void CBrannView::OnTransform(vekFeatureAttr& feature) {
  FactoryParams::TransformList list;
  CParamsListDlg_DS dialog(list, "Transformation ");
  if (!UIServices::current().runDialog(dialog)) return;
  std::unique_ptr<CreatorBase> made = list.functor.createCreator();
  // The cast gives null both when nothing was created and when the creator is not one for feature
  // transformations, so one message covers these cases and a column of an unsuitable type. The
  // pointer is borrowed from made, which has to outlive it.
  const auto* creator = dynamic_cast<const vekFeatTransform::Creator*>(made.get());
  if (!creator || !creator->canApply(feature)) {
    messageBox("This transformation can's be applied on this column!");
    return;
  }
  CDSDocument& document = *GetDSDocument();
  // The index identifies the column in the copy as well as in the document's dataset, so both
  // branches below can use it.
  const vekFeatureIndex index = feature.getIndex();
  // Trained before anything changes: a failure leaves the dataset as it was.
  const std::unique_ptr<vekFeatTransform> transform = creator->createTrained(index, *GetDataSet());
  // With a new dataset only the private copy is transformed, and this document is neither modified
  // nor refreshed.
  if (dialog.createNewDataSet) {
    std::unique_ptr<vekDataSet> copy = privateCopyOf(*GetDataSet());
    transform->transformColumn(*copy, index);
    copy->valuesChanged();
    CDSDocument::CreateDataSetDocument(document.GetTitle() + " Transformed", copy);
    return;
  }
  transform->transformColumn(document.DataSetForInPlaceWrite(), index);
  // Must follow the transformation, since it tells the dataset that its values are no longer those
  // it derived anything from. The dataset is fetched from the document again after the request for
  // in-place writing.
  document.GetDataSet()->valuesChanged();
  DataSetChangedInPlace();
}

void CBrannView::OnRemoveMissing(vekFeatureAttr& feature) {
  CDSDocument& document = *GetDSDocument();
  CSelectDSDestination dialog(document);
  if (!UIServices::current().runDialog(dialog)) return;
  const CWaitCursor wait;
  HasMissingValue2 missing(feature.getIndex());
  // Null when no document is to receive the examples; they are then only removed from this
  // dataset.
  CDSDocument* destination = dialog.GetDestination();
  // If no example has a missing value in this column, neither document is marked or redrawn.
  if (moveExamples(*GetDataSet(), missing, destination, true) == 0) return;
  if (destination) destination->OnDataSetChanged(CDSDocument::HintValuesChanged);
  DataSetChangedInPlace();
}

void CBrannView::ReplaceMissing(vekFeatureAttr& feature, bool perClass) {
  CDSDocument& document = *GetDSDocument();
  CReplaceMissing dialog;
  dialog.newDataSet = true;
  // MVDM needs class information and nominal values, so it is offered, and preselected, only when
  // both are present.
  dialog.useMVDM = dialog.mvdmAllowed = GetDataSet()->isCalibrated() && feature.isNominal();
  if (!UIServices::current().runDialog(dialog)) return;
  const CWaitCursor wait;
  const vekFeatureIndex index = feature.getIndex();
  // Trained once on the present data, before any replacement, so filled-in values do not influence
  // the distance that selects them. The choice is combined with mvdmAllowed again, so a leftover
  // tick cannot select MVDM where it does not apply.
  const auto distance = replacementDistance(feature, *GetDataSet(), dialog.useMVDM && dialog.mvdmAllowed);
  // Shared by the two branches below, so a copy and the document's own dataset are treated in the
  // same way.
  const auto replace = [&](vekDataSet& data) {
    if (perClass)
      data.replaceMissingPerClass(index, *distance);
    else
      data.replaceMissingInAll(index, *distance);
  };
  if (dialog.newDataSet) {
    std::unique_ptr<vekDataSet> copy = privateCopyOf(*GetDataSet());
    replace(*copy);
    copy->valuesChanged();
    CDSDocument::CreateDataSetDocument(document.GetTitle() + " with replaced missing values", copy);
    return;
  }
  replace(document.DataSetForInPlaceWrite());
  document.OnDataSetChanged(CDSDocument::HintValuesChanged);
}

void CBrannView::RemoveOutliers(vekFeatureAttr& feature, bool perClass) {
  CDSDocument& document = *GetDSDocument();
  vekDataSet& data = *GetDataSet();
  bool toNewDataSet = false;
  // Stays true for a continuous feature, which has only the distance test; the nominal branch sets
  // it from the dialog.
  bool byDistance = true;
  double limit = 0;
  if (feature.isNominal()) {
    COutlayersDlg_Discr dialog;
    dialog.mvdmAllowed = data.isCalibrated();
    if (!UIServices::current().runDialog(dialog)) return;
    toNewDataSet = dialog.moveToNewDataSet;
    // Without a class MVDM is not available, and the frequency test is used whatever the dialog
    // holds.
    byDistance = dialog.discreteMethod == COutlyaersDlg::ByMVDM && dialog.mvdmAllowed;
    // Must be chosen after byDistance, because outlierTest reads the same number either as
    // deviations or as a percentage.
    limit = byDistance ? dialog.deviations : dialog.frequencyLimit;
  } else {
    COutlayersDlg_Cont dialog;
    if (!UIServices::current().runDialog(dialog)) return;
    toNewDataSet = dialog.moveToNewDataSet;
    limit = dialog.deviations;
  }
  // A null destination means that the outliers are dropped and not collected.
  std::unique_ptr<vekDataSet> destination = toNewDataSet ? emptyCopyOf(data) : nullptr;
  const CWaitCursor wait;
  // Built from the complete data before selectItems takes examples out, so the outliers still
  // count in what the test is based on.
  const auto test = outlierTest(feature, data, perClass, byDistance, limit);
  const std::string name = feature.getName();  // before anything moves
  // When nothing qualifies, the empty destination is discarded on return and no document is opened
  // for it.
  if (data.selectItems(*test, destination.get(), true) == 0) return;
  DataSetChangedInPlace();
  if (destination) CDSDocument::CreateDataSetDocument(document.GetTitle() + " outlayers by " + name, destination);
}

void CBrannView::OnRemoveRows() {
  long r = 0, c = 0;
  if (!GetDataSet() || !GetCurrentCell(r, c)) return;
  // The selection takes precedence; the current row stands in only when nothing is selected.
  std::vector<long> rows = GetSelectedRows();
  if (rows.empty()) rows.push_back(r);
  // Only rows that show an example (never a test grid's empty last row).
  std::erase_if(rows, [this](long row) { return !IsExampleRow(row); });
  if (rows.empty()) return;
  CDSDocument& document = *GetDSDocument();
  CSelectDSDestination dialog(document);
  if (!UIServices::current().runDialog(dialog)) return;
  vekDataSet& data = *GetDataSet();
  CDSDocument* destination = dialog.GetDestination();
  // Removed examples are gathered in a dataset of the same structure first, and are handed to the
  // destination in one step after the loop.
  std::unique_ptr<vekDataSet> taken = destination ? emptyCopyOf(data) : nullptr;
  // Each removal moves the later rows up by one.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Rows 2, 5 and 6 give positions 1, 3 and 3: one is taken off for the header, and k for the
    // examples already removed. This holds only while the rows are in ascending order without
    // repeats.
    const auto position = static_cast<std::size_t>(rows[k] - 1) - k;
    // Added before the removal, since afterwards this position belongs to the next example.
    if (taken) taken->addItem(data.getItem(position));
    data.removeItem(position);
  }
  if (destination) {
    // The two datasets may number their nominal codes differently, so values are matched by the
    // text of the code.
    appendByCodeText(*destination->GetDataSet(), *taken);
    destination->OnDataSetChanged(CDSDocument::HintValuesChanged);
  }
  // The selected row numbers would now point at other examples, so the selection is cleared before
  // the views are rebuilt.
  ClearSelection();
  DataSetChangedInPlace();
}
