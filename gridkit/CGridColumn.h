#pragma once
#include "dataset/vekSample.h"
#include "gridkit/CGridStyle.h"

class CDSGridRow;

// One column of a grid: the style of its cells and of its header, and what it does with
// an edit or a right click. Rows are counted from 1.
class CGridColumn {
 public:
  virtual ~CGridColumn() = default;
  virtual void GetCellStyle(long row, CGridStyle& style) = 0;
  // The new text is the style's value; the base refuses every edit.
  virtual bool StoreCell(long row, const CGridStyle& style, bool& changed) { return false; }
  virtual void GetHeaderStyle(CGridStyle& style) = 0;
  virtual bool OnHeaderMenu(int x, int y) { return false; }
  virtual bool OnCellMenu(long row, int x, int y) { return false; }
};

// A column over a row source (not owned): rows with a datum get the value style, rows
// without one the empty style.
class CDSGridColumn : public CGridColumn {
 public:
  explicit CDSGridColumn(CDSGridRow& rows) : rows_(rows) {}
  void GetCellStyle(long row, CGridStyle& style) override;
  virtual void GetValueStyle(vekExample& datum, CGridStyle& style) = 0;
  virtual void GetEmptyStyle(long row, CGridStyle& style) = 0;

 protected:
  CDSGridRow& GetRows() const { return rows_; }

 private:
  CDSGridRow& rows_;
};
