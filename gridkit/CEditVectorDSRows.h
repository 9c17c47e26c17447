#pragma once
#include <functional>

#include "gridkit/CVectorDSGridRow.h"

// The examples of a dataset and one more row below them: a scratch example, every value
// missing, whose edits make a new example. When the grid finishes that row the scratch
// example joins the dataset (weight 1.0) and a fresh one takes its place.
class CEditVectorDSRows : public CVectorDSGridRow {
 public:
  // What a right click on a row header opens; it reports whether it handled the click.
  using RowMenu = std::function<bool(long row, int x, int y)>;

  CEditVectorDSRows(vekDataSet& data, RowMenu rowMenu = {});

  long GetRowCount() const override;
  // The scratch example for the last row (made again when the feature count changed).
  vekExample* GetRowData(long row) override;
  bool StoreRow(long row, bool& changed) override;
  bool OnRowMenu(long row, int x, int y) override;

  // Whether row r is the scratch row rather than an example.
  bool IsScratchRow(long row) const { return row == GetRowCount(); }

 private:
  vekExample& scratch();
  void newScratch();

  RowMenu rowMenu_;
  vekExample scratch_;
};
