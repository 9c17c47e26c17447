#include "app/CSNMCClassifyView.h"

#include "app/CClassifyOwner.h"
#include "app/ClassifyColumns.h"
#include "dataset/vekDataSet.h"
#include "docview/CDocument.h"
#include "gridkit/CDSGridRow.h"
#include "learn/snmc/vekSNMCLD.h"

CSNMCClassifyView::CSNMCClassifyView(CClassifyOwner* owner, vekSNMCLD& model, CDocument* modelDocument)
    : CLDClassifyView(owner), model_(model) {
  if (modelDocument) modelDocument->AddView(this);
}

void CSNMCClassifyView::AddColumns(CDSGridRow& rows) {
  CClassifyOwner* owner = GetOwner();
  // A model that no longer fits the grid's dataset (a column went) would classify shifted
  // values and read past an example's end: it shows nothing until the structure fits again.
  const vekDataSet* data = rows.GetDataSet();
  if (!owner || !data || !model_.isCompatible(*data)) return;
  std::vector<std::unique_ptr<CGridColumn>> made;
  made.push_back(std::make_unique<ClassifyColumn>(rows, model_));
  made.push_back(std::make_unique<ClassifyDistColumn>(rows, model_));
  made.push_back(std::make_unique<ClassifyDistColumnR>(rows, model_));
  for (auto& column : made) {
    columns_.push_back(column.get());
    owner->AddColumn(std::move(column));
  }
}

void CSNMCClassifyView::RemoveColumns() {
  if (CClassifyOwner* owner = GetOwner())
    for (CGridColumn* column : columns_) owner->RemoveColumn(column);
  // Cleared even without an owner, so that no pointer to a removed column stays behind.
  columns_.clear();
}
