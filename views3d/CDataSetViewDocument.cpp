/*
 * Computes the histogram table once, at construction, and passes an actual change of the current
 * example on to the other views.
 */
#include "views3d/CDataSetViewDocument.h"

CDataSetViewDocument::CDataSetViewDocument(std::unique_ptr<vekDataSet> dataset) : data_(std::move(dataset)) {
  if (data_) histogram_->compute(*data_);
}

void CDataSetViewDocument::SetCurrentExample(CView* sender, int example) {
  if (example == current_) return;
  current_ = example;
  UpdateAllViews(sender, HintCurrentExample);
}
