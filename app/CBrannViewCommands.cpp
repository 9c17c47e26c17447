// The commands of the dataset grid's context menus and "Create Test View".
#include <algorithm>
#include <cctype>

#include "app/CBrannView.h"
#include "app/CDSDocument.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CContinuousFormattingDlg.h"
#include "app/dialogs/FeatureNames.h"
#include "app/dialogs/CInputDialog.h"
#include "dataset/TSHistogram.h"
#include "dataset/vekDataSet.h"
#include "docview/CCmdTarget.h"
#include "docview/UIServices.h"
#include "runtime/NumberText.h"
#include "views3d/CHistogramDialog.h"

namespace {

const char* const deleteQuestion =
    "This operation will permanently delete the selected column in the dataset!\nDo you want to proceed?";

// An empty name counts as blank too, since all_of over no characters is true. The unsigned char
// parameter matters: isspace is undefined for the negative values that a plain char can hold
// beyond ASCII.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void showNoHistogram(const vekFeatureAttr& feature) {
  messageBox("The feature \"" + feature.getName() +
             "\" has no histogram yet: the histogram table is built again at the next change of the dataset's "
             "structure.",
             MessageButtons::Ok, MessageIcon::Information);
}

// Whether the document's histogram table has a row for the feature.
bool hasHistogramRow(const TSHistogram& histogram, const vekFeatureAttr& feature) {
  // A non-null table need not have a row for the feature: CDSDocument::RebuildHistogram keeps the
  // table object even when computing it failed. Callers test this before they index the table.
  return feature.getIndex() >= 0 && static_cast<std::size_t>(feature.getIndex()) < histogram.getData().size();
}

}  // namespace

void CBrannView::RegisterGridCommands() {
  // Looks up the current feature when the command runs, not when it is registered, and drops the
  // command without one. The handlers registered this way rely on it: they dereference
  // CurrentFeature() without a test of their own.
  const auto onFeature = [this](unsigned id, void (CBrannView::*handler)()) {
    OnCommand(id, [this, handler] {
      if (CurrentFeature()) (this->*handler)();
    });
  };
  OnCommand(cmd::CreateTestView, [this] { OnCreateTestView(); });
  OnUpdateCommand(cmd::CreateTestView, [this](CCmdUI& ui) { ui.Enable(GetDataSet() != nullptr); });
  onFeature(cmd::SetAsClass, &CBrannView::OnSetAsClass);
  // Removing the class needs no feature under the cursor, only a dataset and a current cell, so
  // this command does not go through onFeature.
  OnCommand(cmd::RemoveClass, [this] {
    long r = 0, c = 0;
    if (GetDataSet() && GetCurrentCell(r, c)) OnRemoveClass();
  });
  onFeature(cmd::ConvertColumn, &CBrannView::OnConvert);
  // The text offers the opposite of the feature's present kind, by the same isNominal test that
  // OnConvert uses to pick the direction. Without a feature the item is disabled and reads
  // "Convert to discrete".
  OnUpdateCommand(cmd::ConvertColumn, [this](CCmdUI& ui) {
    const vekFeatureAttr* feature = CurrentFeature();
    ui.Enable(feature != nullptr);
    ui.SetText(feature && feature->isNominal() ? "Convert to continuous" : "Convert to discrete");
  });
  onFeature(cmd::DataPrecision, &CBrannView::OnDataPrecision);
  OnUpdateCommand(cmd::DataPrecision, [this](CCmdUI& ui) {
    const vekFeatureAttr* feature = CurrentFeature();
    ui.Enable(feature && feature->isContinuous());
    // A negative count of decimals means that no precision is fixed, so the check mark and the
    // number appear from 0 upwards: 2 decimals give "Data Precision (2)".
    if (feature && feature->isContinuous() && feature->getDecimals() >= 0) {
      ui.SetText("Data Precision (" + std::to_string(feature->getDecimals()) + ")");
      ui.SetCheck(1);
    }
  });
  // The two order commands share a handler that takes an argument, which onFeature cannot pass on,
  // so they make the same feature test themselves.
  OnCommand(cmd::OrderAscending, [this] {
    if (CurrentFeature()) OnOrder(true);
  });
  OnCommand(cmd::OrderDescending, [this] {
    if (CurrentFeature()) OnOrder(false);
  });
  onFeature(cmd::RenameColumn, &CBrannView::OnRename);
  onFeature(cmd::DeleteColumn, &CBrannView::OnDeleteColumn);
  onFeature(cmd::CellProperties, &CBrannView::OnCellProperties);
  onFeature(cmd::ColumnProperties, &CBrannView::OnColumnProperties);
}

void CBrannView::DataSetChangedInPlace() {
  // The library's edits drop the statistics and the class index they spoil themselves.
  CDSDocument& document = *GetDSDocument();
  document.SetModifiedFlag();
  // Must come before the views are told: a view that asks for the histogram during its update
  // would otherwise still get the table of the old data.
  document.InvalidateHistogram();
  document.UpdateAllViews(nullptr, CDSDocument::HintStructure);
}

void CBrannView::OnCreateTestView() {
  CDSDocument* document = GetDSDocument();
  // CreateDataSetDocument takes the dataset out of this pointer only on success; after a failure
  // it is still held here and is deleted on return.
  std::unique_ptr<vekDataSet> test(GetDataSet()->copyStructure());
  // A document made this way starts out marked modified; the mark is taken off again for a new
  // test view.
  if (CDSDocument* created = CDSDocument::CreateDataSetDocument(document->GetTitle() + "-Test", test, true))
    created->SetModifiedFlag(false);
}

void CBrannView::OnSetAsClass() {
  GetDataSet()->setClassFeature(CurrentFeature());
  // This grid is passed as the sender and so gets no hint itself; ClassChanged does its part
  // afterwards.
  GetDSDocument()->OnClassSet(this);
  ClassChanged();
}

void CBrannView::OnRemoveClass() {
  GetDataSet()->setNoClass();
  GetDSDocument()->OnClassRemoved(this);
  ClassChanged();
}

void CBrannView::ClassChanged() {
  // The class column moves: this grid's columns are made again too (the other views were
  // told), so that every later command finds the feature the user sees.
  BindGrid();
  long r = 0, c = 0;
  GetCurrentCell(r, c);
  // Grid row 0 is the header, so row 5 is example 4, and row 0 gives -1, the document's value for
  // no current example. Without a current cell, r keeps its initial 0.
  GetDSDocument()->SetCurrentExample(this, static_cast<int>(r - 1));
  RedrawGrid();
}

void CBrannView::OnConvert() {
  vekFeatureAttr* feature = CurrentFeature();
  if (feature->isNominal())
    GetDataSet()->toContinuous(feature);
  else
    GetDataSet()->toNominal(feature);
  DataSetChangedInPlace();
}

void CBrannView::OnDataPrecision() {
  vekFeatureAttr* feature = CurrentFeature();
  if (!feature->isContinuous()) return;
  CContinuousFormattingDlg dialog;
  dialog.fixDigits = feature->getDecimals() >= 0;
  // The stored -1 for "not fixed" becomes an unset fixDigits with 0 digits, while 3 becomes a set
  // one with 3 digits.
  dialog.digits = std::max(feature->getDecimals(), 0);
  if (!UIServices::current().runDialog(dialog)) return;
  if (dialog.trim) {
    vekDataSet& data = *GetDataSet();
    // Sample bodies can be shared with other datasets; without private copies the trimming below
    // would change their values as well.
    data.makeItemsUnique();
    // Set only for the loop below, where formatValue and parseValue round each value through its
    // text: with 2 digits, 3.14159 becomes 3.14. The precision the user chose for display replaces
    // it further down.
    feature->setDecimals(dialog.trimDigits);
    const auto index = static_cast<std::size_t>(feature->getIndex());
    for (vekExample& example : data.items()) {
      double& value = example.sample[index];
      if (!vekValue::isMissing(value)) value = feature->parseValue(feature->formatValue(value));
    }
  }
  if (dialog.trim) {
    // Trimming the class column changes the class values themselves, so it calls valuesChanged;
    // for another column only the statistics are dropped.
    if (feature->isClass())
      GetDataSet()->valuesChanged();
    else
      GetDataSet()->dropStatistics();
  }
  // Runs with or without trimming, and after the loop, since it overwrites the trimming precision.
  // -1 switches the fixed precision off.
  feature->setDecimals(dialog.fixDigits ? dialog.digits : -1);
  // Without trimming only the way the values are shown has changed, so the histogram table stays
  // valid and the views get the lighter hint.
  if (dialog.trim)
    DataSetChangedInPlace();
  else
    GetDSDocument()->UpdateAllViews(nullptr, CDSDocument::HintValuesChanged);
}

void CBrannView::OnOrder(bool ascending) {
  // Reorders the examples in the dataset itself, not just the grid's rows, hence the full in-place
  // update that follows.
  GetDataSet()->sortByFeature(CurrentFeature()->getIndex(), ascending);
  DataSetChangedInPlace();
}

void CBrannView::OnRename() {
  vekFeatureAttr* feature = CurrentFeature();
  CInputDialog dialog;
  dialog.prompt = "Enter the new name";
  dialog.value = feature->getName();
  dialog.AddCheck([&dialog] {
    return !isBlank(dialog.value) || dialog.Fail("A feature needs a name that is not blank.", CInputDialog::valueField);
  });
  // The feature's own index is passed so that its present name does not count as taken. Leaving
  // "Age" as "Age" passes both checks, and the comparison after the dialog then returns without
  // marking the document modified.
  dialog.AddCheck([&dialog, this, feature] {
    return !isFeatureNameTaken(GetDataSet()->getFeatures(), dialog.value, feature->getIndex()) ||
           dialog.Fail(featureNameTakenMessage(dialog.value), CInputDialog::valueField);
  });
  if (!UIServices::current().runDialog(dialog) || dialog.value == feature->getName()) return;
  feature->setName(dialog.value);
  DataSetChangedInPlace();
}

void CBrannView::OnDeleteColumn() {
  // Read before the question is asked, so the column removed is the one that was current when the
  // command started.
  const vekFeatureIndex index = CurrentFeature()->getIndex();
  if (messageBox(deleteQuestion, MessageButtons::YesNo) != MessageAnswer::Yes) return;
  GetDataSet()->removeFeature(index);
  DataSetChangedInPlace();
}

void CBrannView::OnCellProperties() {
  const CDSDocument& document = *GetDSDocument();
  TSHistogram* histogram = document.GetHistogram();
  const vekFeatureAttr& feature = *CurrentFeature();
  long r = 0, c = 0;
  GetCurrentCell(r, c);
  // A row that yields no example, or a missing histogram table, ends the command without a
  // message.
  const vekExample* example = GetRow() ? GetRow()->GetRowData(r) : nullptr;
  if (!histogram || !example) return;
  if (!hasHistogramRow(*histogram, feature)) return showNoHistogram(feature);
  CGridStyle cell;
  // Fetches the cell as the grid styles it, so the messages below quote the text the user sees
  // rather than the stored number.
  GetStyleRowCol(r, c, cell);
  const vekDataSet& data = *GetDataSet();
  const auto index = static_cast<std::size_t>(feature.getIndex());
  if (feature.isNominal()) {
    const double value = example->sample[index];
    // Compares stored values over the whole dataset. If 3 of 10 examples match, the message ends
    // with "examples 3 from 10".
    const auto count = std::count_if(data.itemsBegin(), data.itemsEnd(),
                                     [&](const vekExample& other) { return isSameValue(other.sample[index], value); });
    messageBox("value: " + cell.value + "\nexamples " + std::to_string(count) + " from " +
               std::to_string(data.getItemCount()));
    return;
  }
  const std::vector<double>& cuts = histogram->getCutsOf(data, feature.getIndex()).cuts;
  // The first and last cuts are left out of the range shown, so at least one inner cut is needed.
  // Five cuts give cuts[1] and cuts[3]; three give cuts[1] for both ends.
  if (cuts.size() < 3) return showNoHistogram(feature);
  messageBox("value: " + cell.value + "\nmin:" + crt::formatFixed(cuts[1], 6) + ", max " +
             crt::formatFixed(cuts[cuts.size() - 2], 6));
}

void CBrannView::OnColumnProperties() {
  TSHistogram* histogram = GetDSDocument()->GetHistogram();
  const vekFeatureAttr& feature = *CurrentFeature();
  if (!histogram) return;
  CHistogramDialog dialog;
  // The dialog is filled before it is run; when SetFeature refuses the feature, the message takes
  // its place.
  if (!dialog.SetFeature(*histogram, *GetDataSet(), feature.getIndex())) return showNoHistogram(feature);
  UIServices::current().runDialog(dialog);
}
