/*
 * Serves the base class's rows plus one: requests for the last row go to a member example, the
 * others to the base. Storing that row adds its sample to the dataset, so the scratch row moves
 * down by one.
 */
#include "gridkit/CEditVectorDSRows.h"

#include "dataset/vekDataSet.h"

CEditVectorDSRows::CEditVectorDSRows(vekDataSet& data, RowMenu rowMenu)
    : CVectorDSGridRow(data), rowMenu_(std::move(rowMenu)) {
  newScratch();
}

long CEditVectorDSRows::GetRowCount() const { return CVectorDSGridRow::GetRowCount() + 1; }

vekExample* CEditVectorDSRows::GetRowData(long row) {
  // Must come first: the base checks its bound with the virtual GetRowCount, which counts the
  // scratch row, so with 5 examples row 6 would pass and ask for item 5, one past the end.
  if (IsScratchRow(row)) return &scratch();
  return CVectorDSGridRow::GetRowData(row);
}

bool CEditVectorDSRows::StoreRow(long row, bool& changed) {
  if (IsScratchRow(row)) {
    GetDataSet()->addItem(scratch().sample, 1.0);
    newScratch();
  }
  changed = true;
  return true;
}

bool CEditVectorDSRows::OnRowMenu(long row, int x, int y) { return rowMenu_ && rowMenu_(row, x, y); }

vekExample& CEditVectorDSRows::scratch() {
  // Edits address values by feature index, so the sample must match the dataset's feature count;
  // remaking it discards values typed so far.
  if (scratch_.sample.size() != static_cast<std::size_t>(GetDataSet()->getFeatureCount())) newScratch();
  return scratch_;
}

void CEditVectorDSRows::newScratch() {
  const auto features = static_cast<std::size_t>(GetDataSet()->getFeatureCount());
  vekSample sample(features);
  for (std::size_t i = 0; i < features; ++i) sample[i] = getMissingValue();
  scratch_ = vekExample(sample, 1.0);
}
