/*
 * Answers a grid's questions about cells by passing them to the column or row source responsible.
 * Row 0 and column 0 are headers, so data cells start at (1, 1). columns_ fixes the column order
 * and holds both owned and shared columns, while row_ may be unset, so its uses are guarded.
 */
#include "gridkit/CDSBrowseBase.h"

#include <algorithm>

CDSBrowseBase::~CDSBrowseBase() = default;

void CDSBrowseBase::ClearColumns() { columns_.clear(); }

void CDSBrowseBase::GetCornerStyle(CGridStyle& style) { style.value = "No\\F"; }

CGridColumn* CDSBrowseBase::AddColumn(std::unique_ptr<CGridColumn> column) {
  // Taken before the move, which leaves the parameter empty; the caller gets this pointer without
  // ownership.
  CGridColumn* raw = column.get();
  columns_.push_back({raw, std::move(column)});
  return raw;
}

void CDSBrowseBase::AddSharedColumn(CGridColumn& column) { columns_.push_back({&column, nullptr}); }

void CDSBrowseBase::RemoveColumn(CGridColumn* column) {
  columns_.erase(std::remove_if(columns_.begin(), columns_.end(), [column](const Slot& s) { return s.column == column; }),
                 columns_.end());
}

void CDSBrowseBase::SetRow(std::unique_ptr<CDSGridRow> row) { row_ = std::move(row); }

CGridColumn* CDSBrowseBase::GetColumn(long c) const {
  return c >= 1 && c <= GetColumnCount() ? columns_[static_cast<std::size_t>(c - 1)].column : nullptr;
}

bool CDSBrowseBase::GetCellStyle(long r, long c, CGridStyle& style) {
  // Checking c here means that GetColumn can't return null below.
  if (r < 0 || c < 0 || c > GetColumnCount()) return false;
  if (r == 0 && c == 0)
    GetCornerStyle(style);
  else if (r == 0)
    GetColumn(c)->GetHeaderStyle(style);
  else if (c == 0) {
    if (row_) row_->GetRowHeaderStyle(r, style);
  } else {
    GetColumn(c)->GetCellStyle(r, style);
  }
  return true;
}

bool CDSBrowseBase::StoreCell(long r, long c, const CGridStyle* style) {
  CGridColumn* column = GetColumn(c);
  if (!style || !column || !row_ || r < 1) return false;
  bool changed = false;
  if (!column->StoreCell(r, *style, changed)) return false;
  // The row source is asked only after the column has accepted, and gets the changed flag the
  // column set.
  if (!row_->StoreRow(r, changed)) return false;
  Redraw();
  return true;
}

bool CDSBrowseBase::OnContextMenu(long r, long c, int x, int y) {
  bool handled = false;
  if (r > 0 && c > 0) {
    CGridColumn* column = GetColumn(c);
    handled = column && column->OnCellMenu(r, x, y);
  } else if (r > 0) {
    handled = row_ && row_->OnRowMenu(r, x, y);
  } else if (c > 0) {
    CGridColumn* column = GetColumn(c);
    handled = column && column->OnHeaderMenu(x, y);
  } else {
    handled = OnCornerMenu(x, y);
  }
  // A click on (0, 2) asks column 2's OnHeaderMenu; only if that returns false does OnGridMenu get
  // it.
  return handled || OnGridMenu(x, y);
}
