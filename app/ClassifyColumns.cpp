/*
 * Fills the cells that compare a model's verdict with each example of a grid. GetCellStyle lets
 * the rows of examples through to the base, GetValueStyle guards the computation, and
 * GetVerdictStyle does it; the two distance columns share one GetVerdictStyle and differ in
 * Nearest.
 */
#include "app/ClassifyColumns.h"

#include <exception>

#include "app/dialogs/CSNMCClassBehaviour.h"
#include "dataset/vekDataSet.h"
#include "docview/UIServices.h"
#include "gridkit/CVectorDSGridRow.h"
#include "learn/snmc/vekSNMCLD.h"
#include "runtime/NumberText.h"

// The class feature is dereferenced here and kept by reference: the model needs a training
// structure with a class feature, and both must outlive the column.
ClassifyColumn::ClassifyColumn(CDSGridRow& rows, vekSNMCLD& model, std::string title)
    : CDSGridColumn(rows),
      model_(model),
      classFeature_(*model.getTrainingStructure()->getFeatures().getClassFeature()),
      title_(std::move(title)) {}

void ClassifyColumn::GetCellStyle(long row, CGridStyle& style) {
  const vekDataSet* data = GetRows().GetDataSet();
  // Rows count from 1: with 5 examples, rows 1 to 5 pass, while 0 and 6 get the empty style.
  if (data && row >= 1 && static_cast<std::size_t>(row) <= data->getItemCount())
    CDSGridColumn::GetCellStyle(row, style);
  else
    GetEmptyStyle(row, style);
}

void ClassifyColumn::GetValueStyle(vekExample& datum, CGridStyle& style) {
  // The row's own colours are the example's class; these cells show the model's.
  style.interior.reset();
  style.textColour.reset();
  try {
    GetVerdictStyle(datum, style);
  } catch (const std::exception&) {
    // The whole style is replaced, so that nothing set before the exception stays beside the mark.
    style = CGridStyle();
    style.value = "?!?";
  }
}

void ClassifyColumn::GetVerdictStyle(const vekExample& datum, CGridStyle& style) {
  const double predicted = model_.classify(datum.sample);
  style.value = classFeature_.formatValue(predicted);
  applyClassColours(predicted, style);
}

void ClassifyDistColumn::GetVerdictStyle(const vekExample& datum, CGridStyle& style) {
  const SNMCNearest nearest = Nearest(datum);
  if (!nearest.prototype) return;
  style.value = "P" + std::to_string(nearest.prototype->number) + " -> " + crt::formatGeneral(nearest.distance);
  applyClassColours(nearest.prototype->getLabel(), style);
}

SNMCNearest ClassifyDistColumn::Nearest(const vekExample& datum) const {
  return Model().findNearestPrototype(datum, false);
}

SNMCNearest ClassifyDistColumnR::Nearest(const vekExample& datum) const {
  const double label = datum.sample[static_cast<std::size_t>(ClassFeature().getIndex())];
  // Without a label there is no class to search in; the result without a prototype makes
  // GetVerdictStyle leave the cell alone.
  if (vekValue::isMissing(label)) return {};
  return Model().findNearestPrototypeOfClass(datum, label, false);
}

bool ClassifyDistColumn::ShowClassBehaviour() {
  vekDataSet* data = GetRows().GetDataSet();
  if (data && data->isCalibrated()) {
    runCommandGuarded([&] {
      CSNMCClassBehaviour table(*data, Model());
      UIServices::current().runDialog(table);
    });
  }
  // The result is true even when the dataset is absent or not calibrated and no table was shown.
  return true;
}
