#pragma once
#include "dataset/vekSample.h"
#include "gridkit/CGridStyle.h"

class vekDataSet;

// The rows of a grid: how many, the datum (an example) behind each and the style parts
// the row gives to all its cells. Row r is counted from 1; row 0 holds the headers.
class CDSGridRow {
 public:
  virtual ~CDSGridRow() = default;
  // Applies the row's own style parts and returns its datum, or null.
  virtual vekExample* GetRowStyle(long row, CGridStyle& style) = 0;
  virtual vekExample* GetRowData(long row) = 0;
  virtual void GetRowHeaderStyle(long row, CGridStyle& style) = 0;
  virtual long GetRowCount() const = 0;
  virtual bool OnRowMenu(long row, int x, int y) { return false; }
  // The grid has finished editing the row; changed tells whether the datum changed.
  virtual bool StoreRow(long row, bool& changed) { return false; }
  virtual vekDataSet* GetDataSet() { return nullptr; }
};
