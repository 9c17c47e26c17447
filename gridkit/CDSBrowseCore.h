#pragma once
#include "gridkit/CDSBrowseBase.h"
#include "gridkit/CGridCore.h"

// A grid answered by the framework: counts, styles, edits and right clicks go to the
// columns and the row source. The views and the dialog grid build on it.
class CDSBrowseCore : public CGridCore, public CDSBrowseBase {
 public:
  long GetRowCount() override { return GetRow() ? GetRow()->GetRowCount() : 0; }
  long GetColCount() override { return GetColumnCount(); }
  bool GetStyleRowCol(long row, long col, CGridStyle& style) override { return GetCellStyle(row, col, style); }
  bool StoreStyleRowCol(long row, long col, const CGridStyle& style) override { return StoreCell(row, col, &style); }
  void Redraw() override { RedrawGrid(); }

  // The settings of a read-only browser: static cells in a 10-point font.
  void ApplyBrowserSettings();
  // Binds the grid, gives it the browser settings the first time, and redraws it.
  void SetUpGrid();

 protected:
  bool OnGridContextMenu(long row, long col, int x, int y) override { return OnContextMenu(row, col, x, y); }

 private:
  bool settingsApplied_ = false;
};
