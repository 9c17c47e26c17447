/*
 * Keeps the grid's state and passes events two ways: what the user does goes to the owner through
 * the virtual hooks, what the program changes goes to the observer, if one is set. Moves of the
 * current cell follow this split, so neither side hears its own move back.
 */
#include "gridkit/CGridCore.h"

CGridCore::~CGridCore() = default;

void CGridCore::MoveCurrentCell(long row, long col) {
  // Runs while GetCurrentCell still gives the old row, so the owner can finish that row before the
  // move.
  if (row != currentRow_) OnCurrentRowChanging(row);
  currentRow_ = row;
  currentCol_ = col;
}

void CGridCore::ClickCell(long row, long col) {
  currentRow_ = row;
  currentCol_ = col;
  OnCellClicked(row, col);
}

bool CGridCore::ContextMenuAt(long row, long col, int x, int y) {
  currentRow_ = row;
  currentCol_ = col;
  return OnGridContextMenu(row, col, x, y);
}

bool CGridCore::StoreEdit(long row, long col, const std::string& text) {
  if (readOnly_) return false;
  CGridStyle style;
  // A cell for which the owner fills in nothing keeps the default control, Static, and so refuses
  // the edit.
  GetStyleRowCol(row, col, style);
  if (style.readOnly || style.control == CellControl::Static) return false;
  style.value = text;
  return StoreStyleRowCol(row, col, style);
}

bool CGridCore::GetCurrentCell(long& row, long& col) const {
  if (currentRow_ < 0 || currentCol_ < 0) return false;
  row = currentRow_;
  col = currentCol_;
  return true;
}

void CGridCore::SetCurrentCell(long row, long col) {
  currentRow_ = row;
  currentCol_ = col;
  if (observer_) observer_->gridCurrentCellMoved();
}

void CGridCore::ClearCurrentCell() { SetCurrentCell(-1, -1); }

void CGridCore::SelectRange(long firstRow, long lastRow, bool select) {
  if (select)
    selection_.add(firstRow, lastRow);
  else
    selection_.remove(firstRow, lastRow);
  if (observer_) observer_->gridSelectionChanged();
}

void CGridCore::ClearSelection() {
  selection_.clear();
  if (observer_) observer_->gridSelectionChanged();
}

void CGridCore::RedrawGrid() {
  if (lockDepth_ > 0) {
    redrawPending_ = true;
    return;
  }
  tellRedraw();
}

void CGridCore::LockUpdate(bool lock) {
  // An unmatched unlock is ignored: at depth -1 the next lock would only reach 0 and hold nothing
  // back.
  if (!lock && lockDepth_ == 0) return;
  lockDepth_ += lock ? 1 : -1;
  // Locks nest, so only the outermost unlock sends the one redraw that stands for all those asked
  // for meanwhile.
  if (lockDepth_ == 0 && redrawPending_) {
    redrawPending_ = false;
    tellRedraw();
  }
}

void CGridCore::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  RedrawGrid();
}

void CGridCore::SetFontPointSize(int points) {
  fontPointSize_ = points;
  RedrawGrid();
}

void CGridCore::tellRedraw() {
  if (observer_) observer_->gridRedraw();
}
