#pragma once
#include "app/CBrannView.h"
#include "app/CClassifyOwner.h"

// The editable grid of a test document: the examples and a scratch row below them in which
// a new example is typed, nominal cells chosen from their codes, continuous ones typed as
// numbers. Attached learned models add their columns beside the features.
class CGridTestView : public CBrannView, public CClassifyOwner {
 public:
  CGridTestView();
  ~CGridTestView() override;

  // As the dataset grid, with editable rows and columns; the models then add theirs again.
  void BindGrid() override;
  // The model columns go with the others: their views are told to forget them.
  void ClearColumns() override;
  void OnInitialUpdate() override;
  // A stored edit leaves the document modified.
  bool StoreStyleRowCol(long row, long col, const CGridStyle& style) override;

  void AddColumn(std::unique_ptr<CGridColumn> column) override { CDSBrowseBase::AddColumn(std::move(column)); }
  void RemoveColumn(CGridColumn* column) override { CDSBrowseBase::RemoveColumn(column); }
  void ColumnsChanged() override { RedrawGrid(); }

  // "Add Test Column": the chosen model's columns join the grid.
  void OnAddTestColumn();
};
