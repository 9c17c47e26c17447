// The grid's model items: an open model classifies the current example (or every example
// from a header), adds a column of its predictions, or reports its accuracy.
#include "app/CBrannView.h"

#include <algorithm>
#include <vector>

#include "app/CDSDocument.h"
#include "app/ResourceIds.h"
#include "app/dialogs/FeatureNames.h"
#include "app/models/CLDDocument.h"
#include "dataset/vekDataSet.h"
#include "docview/UIServices.h"
#include "learn/vekLD.h"
#include "runtime/NumberText.h"

namespace {

// Model document i of the open ones, when it holds a model.
CLDDocument* modelAt(const std::vector<CDocument*>& models, unsigned i) {
  auto* model = i < models.size() ? dynamic_cast<CLDDocument*>(models[i]) : nullptr;
  return model && model->HasModel() ? model : nullptr;
}

// The feature that a prediction column adds, as the dataset's new class.
const std::string predictedClassName = "New Class";

// The model fits the dataset: the dataset has a class and the model's structure.
bool fits(const CLDDocument& model, const vekDataSet& data) {
  return data.isCalibrated() && model.GetLD()->isCompatible(data);
}

}  // namespace

void CBrannView::RegisterModelCommands() {
  const auto range = [this](unsigned first, void (CBrannView::*handler)(CLDDocument&)) {
    const unsigned last = first + cmd::modelItemsPerRange - 1;
    OnCommandRange(first, last, [this, first, handler](unsigned id) {
      long r = 0, c = 0;
      CLDDocument* model = modelAt(ModelDocuments(), id - first);
      if (model && GetDataSet() && GetCurrentCell(r, c)) (this->*handler)(*model);
    });
    OnUpdateCommandRange(first, last, [this, first](CCmdUI& ui) {
      ui.Enable(GetDataSet() && modelAt(ModelDocuments(), ui.GetID() - first));
    });
  };
  range(cmd::ClassifyWithModel, &CBrannView::OnClassifyWithModel);
  range(cmd::PredictionColumnOfModel, &CBrannView::OnPredictionColumn);
  range(cmd::AccuracyOfModel, &CBrannView::OnAccuracy);
}

void CBrannView::OnClassifyWithModel(CLDDocument& model) {
  long r = 0, c = 0;
  GetCurrentCell(r, c);
  const CWaitCursor wait;
  vekDataSet& data = *GetDataSet();
  const bool written = r == 0 ? model.ClassifyDataSet(data)
                              : IsExampleRow(r) && model.ClassifyExample(data, static_cast<std::size_t>(r - 1));
  if (written) DataSetChangedInPlace();
}

void CBrannView::OnPredictionColumn(CLDDocument& model) {
  vekDataSet& data = *GetDataSet();
  if (!fits(model, data)) return;
  const vekFeatureAttr& label = *data.getFeatures().getClassFeature();
  if (!label.isNominal() || !label.getCodes()) {
    messageBox("The class \"" + label.getName() +
               "\" is continuous: a column of predicted classes needs a nominal class with its codes.");
    return;
  }
  if (isFeatureNameTaken(data.getFeatures(), predictedClassName)) {
    messageBox(featureNameTakenMessage(predictedClassName));
    return;
  }
  const CWaitCursor wait;
  const long rows = GetRowCount();
  const auto oldClass = static_cast<std::size_t>(label.getIndex());
  vekDataSet& target = GetDSDocument()->DataSetForInPlaceWrite();
  vekLD& learned = *model.GetLD();
  const std::size_t count = std::min(target.getItemCount(), static_cast<std::size_t>(std::max(rows, 0L)));
  // Predicted before "New Class" is added: a model may refuse examples with a feature more
  // than it learned from (RISE does), and a refusal then leaves the dataset as it was.
  std::vector<double> predictions(count);
  for (std::size_t i = 0; i < count; ++i) predictions[i] = learned.classify(target.getItem(i).sample);
  vekFeatureAttr* predicted =
      target.addFeature(predictedClassName, vekFeatureAttr::Nominal, 1.0, std::make_unique<vekCodeList>(*label.getCodes()));
  target.setClassIndex(predicted->getIndex());
  const auto newClass = static_cast<std::size_t>(predicted->getIndex());
  if (rows > 0) SelectRange(1, rows, false);
  for (std::size_t i = 0; i < count; ++i) {
    vekSample& sample = target.getItem(i).sample;
    sample[newClass] = predictions[i];
    if (!isSameValue(sample[newClass], sample[oldClass])) SelectRange(static_cast<long>(i + 1), static_cast<long>(i + 1));
  }
  target.valuesChanged();
  DataSetChangedInPlace();
}

void CBrannView::OnAccuracy(CLDDocument& model) {
  vekDataSet& data = *GetDataSet();
  if (!fits(model, data) || data.getItemCount() == 0) return;
  const CWaitCursor wait;
  vekLD& learned = *model.GetLD();
  const int correct = countCorrect(data, [&learned](const vekSample& sample) { return learned.classify(sample); });
  messageBox("The accuracy of '" + model.GetTitle() + "' over '" + GetDSDocument()->GetTitle() + "' is " +
             crt::formatGeneral(static_cast<double>(correct) / static_cast<double>(data.getItemCount())));
}
