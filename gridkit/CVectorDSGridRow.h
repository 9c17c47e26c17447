#pragma once
#include "gridkit/CDSGridRow.h"

// One row per example of a dataset (not owned), coloured by the example's class.
class CVectorDSGridRow : public CDSGridRow {
 public:
  explicit CVectorDSGridRow(vekDataSet& data) : data_(data) {}

  // The dataset's own example: writes through it change the dataset.
  vekExample* GetRowData(long row) override;
  // A nominal class value present in the example colours the cell from the named
  // colours, with the complementary text colour; other rows keep the grid's colours.
  vekExample* GetRowStyle(long row, CGridStyle& style) override;
  void GetRowHeaderStyle(long row, CGridStyle& style) override;
  long GetRowCount() const override;
  vekDataSet* GetDataSet() override { return &data_; }

 private:
  vekDataSet& data_;
};

// The colours of a row whose class code is code; nothing for a missing or infinite code.
void applyClassColours(double code, CGridStyle& style);
