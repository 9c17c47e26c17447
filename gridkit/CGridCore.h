#pragma once
#include <string>
#include <vector>

#include "gridkit/CGridStyle.h"
#include "gridkit/CRowSelection.h"

// Told by the grid when the program changed something the window must show.
class CGridObserver {
 public:
  virtual ~CGridObserver() = default;
  // Contents, counts or settings may have changed.
  virtual void gridRedraw() = 0;
  virtual void gridCurrentCellMoved() = 0;
  virtual void gridSelectionChanged() = 0;
};

// The grid itself, apart from any window: it asks its owner for the counts and the style
// of each cell (overrides), hands back edits, and keeps the current cell, the selected
// rows and its settings. Row 0 holds the column headers and column 0 the row headers;
// the current cell may be either. A window adapter draws it and reports what the user
// does; without one it runs headless.
class CGridCore {
 public:
  virtual ~CGridCore();

  // Data rows are 1..GetRowCount(), data columns 1..GetColCount(). Both must be cheap.
  virtual long GetRowCount() = 0;
  virtual long GetColCount() = 0;
  // False when the cell has no style.
  virtual bool GetStyleRowCol(long row, long col, CGridStyle& style) = 0;
  // An edited cell; false refuses the edit, which then stays in the editor.
  virtual bool StoreStyleRowCol(long row, long col, const CGridStyle& style) { return false; }

  // What the user does, as the window reports it.
  // The current cell moves (keyboard or mouse); the owner hears of a row change first.
  void MoveCurrentCell(long row, long col);
  // A click on a cell: the current cell moves there, then the owner hears of the click.
  void ClickCell(long row, long col);
  // A right click: the current cell moves there, then the owner may show a menu.
  bool ContextMenuAt(long row, long col, int x, int y);
  // Text typed into a cell: the owner stores it through StoreStyleRowCol.
  bool StoreEdit(long row, long col, const std::string& text);
  // The rows the user selected replace the selection.
  void SetSelectionFromUser(const CRowSelection& selection) { selection_ = selection; }

  // The program's side.
  bool GetCurrentCell(long& row, long& col) const;
  // Moves the current cell without telling the owner (the window follows).
  void SetCurrentCell(long row, long col);
  void ClearCurrentCell();
  const CRowSelection& GetSelection() const { return selection_; }
  std::vector<long> GetSelectedRows() const { return selection_.rows(); }
  void SelectRange(long firstRow, long lastRow, bool select = true);
  void ClearSelection();
  // Repaints (and recounts); while updates are locked, once at the unlock.
  void RedrawGrid();
  void LockUpdate(bool lock);

  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  int GetFontPointSize() const { return fontPointSize_; }
  void SetFontPointSize(int points);

  void SetObserver(CGridObserver* observer) { observer_ = observer; }
  CGridObserver* GetObserver() const { return observer_; }

 protected:
  // Notices to the owner.
  virtual void OnCurrentRowChanging(long newRow) {}
  virtual void OnCellClicked(long row, long col) {}
  virtual bool OnGridContextMenu(long row, long col, int x, int y) { return false; }

 private:
  void tellRedraw();

  CGridObserver* observer_ = nullptr;
  long currentRow_ = -1;
  long currentCol_ = -1;
  CRowSelection selection_;
  int lockDepth_ = 0;
  bool redrawPending_ = false;
  bool readOnly_ = false;
  int fontPointSize_ = 0;
};
