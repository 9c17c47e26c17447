#pragma once
#include "docview/CView.h"

class CClassifyOwner;
class CDSGridRow;

// A hidden view of a learned-model document that shows the model's verdicts as columns of
// a test grid. The grid (its CClassifyOwner) owns the view and the columns once added; the
// view keeps track of its columns so that it can take them out again.
class CLDClassifyView : public CView {
 public:
  explicit CLDClassifyView(CClassifyOwner* owner) : owner_(owner) {}
  // Detaches from the owner, when there still is one.
  ~CLDClassifyView() override;

  // Makes the columns over the grid's row source and hands them to the owner.
  virtual void AddColumns(CDSGridRow& rows) = 0;
  // Has the owner delete the columns, then forgets them.
  virtual void RemoveColumns() = 0;
  // The grid has deleted the columns already.
  virtual void ForgetColumns() = 0;

  // The model's window may close while the columns are shown elsewhere.
  bool KeepsDocumentOpen() const override { return false; }
  // The model is going: its columns leave the grid first, then the view goes.
  void OnDocumentClosing() override;

  CClassifyOwner* GetOwner() const { return owner_; }
  // The owner is going away: the view must not reach it any more.
  void ForgetOwner() { owner_ = nullptr; }

 private:
  CClassifyOwner* owner_;
};
