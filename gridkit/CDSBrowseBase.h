#pragma once
#include <memory>
#include <vector>

#include "gridkit/CDSGridRow.h"
#include "gridkit/CGridColumn.h"

// The program's side of every grid: an ordered list of columns (grid column c is entry
// c-1; column 0 holds the row headers) and one row source (grid row r is its row r; row 0
// holds the column headers). It answers the grid's questions by asking them.
class CDSBrowseBase {
 public:
  CDSBrowseBase() = default;
  CDSBrowseBase(const CDSBrowseBase&) = delete;
  CDSBrowseBase& operator=(const CDSBrowseBase&) = delete;
  virtual ~CDSBrowseBase();

  // Removes every column (owned ones are deleted).
  virtual void ClearColumns();
  // The top-left cell: "No\F".
  virtual void GetCornerStyle(CGridStyle& style);
  // Builds the row source and the columns.
  virtual void BindGrid() = 0;
  virtual void Redraw() = 0;
  virtual bool OnCornerMenu(int x, int y) { return false; }
  virtual bool OnGridMenu(int x, int y) { return false; }

  // A column owned by the grid from now on.
  CGridColumn* AddColumn(std::unique_ptr<CGridColumn> column);
  // A column its owner keeps; the owner removes it before deleting it.
  void AddSharedColumn(CGridColumn& column);
  // Takes the column out (deleting it when the grid owns it).
  void RemoveColumn(CGridColumn* column);
  // Replaces the row source; the old one is deleted.
  void SetRow(std::unique_ptr<CDSGridRow> row);

  CDSGridRow* GetRow() const { return row_.get(); }
  long GetColumnCount() const { return static_cast<long>(columns_.size()); }
  // Grid column c (from 1), or null.
  CGridColumn* GetColumn(long c) const;

  // The style of cell (r, c); false for a column beyond the last.
  bool GetCellStyle(long r, long c, CGridStyle& style);
  // An edit of cell (r, c): the column, then the row source must accept it; the grid is
  // then redrawn. False when either refuses or no style is given.
  bool StoreCell(long r, long c, const CGridStyle* style);
  // A right click on cell (r, c) goes to its most specific owner, then to the grid menu.
  bool OnContextMenu(long r, long c, int x, int y);

 private:
  struct Slot {
    CGridColumn* column;
    std::unique_ptr<CGridColumn> owned;
  };
  std::vector<Slot> columns_;
  std::unique_ptr<CDSGridRow> row_;
};
