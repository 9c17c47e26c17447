#pragma once
#include "app/CDSBrowseView.h"

class CDSDocument;
class vekDataSet;

// The grid view of a dataset document: one row per example, one column per visible
// feature and the class last. The grid's current row is the document's current example.
class CBrannView : public CDSBrowseView {
 public:
  CDSDocument* GetDSDocument() const;
  // The document's dataset; null for a document made by File New.
  vekDataSet* GetDataSet() const;

  void BindGrid() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;
  // "Attributes:<columns>\nExamples:<rows>".
  bool OnCornerMenu(int x, int y) override;

 protected:
  void OnCurrentRowChanging(long newRow) override;
  void OnCellClicked(long row, long col) override;
};
