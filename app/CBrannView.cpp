#include "app/CBrannView.h"

#include "app/CDSDocument.h"
#include "dataset/vekDataSet.h"
#include "docview/UIServices.h"
#include "gridkit/CDSFeatureColumn.h"
#include "gridkit/CVectorDSGridRow.h"

CDSDocument* CBrannView::GetDSDocument() const { return dynamic_cast<CDSDocument*>(GetDocument()); }

vekDataSet* CBrannView::GetDataSet() const {
  const CDSDocument* document = GetDSDocument();
  return document ? document->GetDataSet() : nullptr;
}

void CBrannView::BindGrid() {
  ClearColumns();
  vekDataSet* data = GetDataSet();
  if (!data) {
    SetRow(nullptr);
    return;
  }
  auto rows = std::make_unique<CVectorDSGridRow>(*data);
  CVectorDSGridRow& source = *rows;
  SetRow(std::move(rows));
  for (const vekFeatureAttr& feature : data->getFeatures().getOrder())
    AddColumn(std::make_unique<CDSFeatureColumn>(source, feature));
  if (const vekFeatureAttr* label = data->getFeatures().getClassFeature())
    AddColumn(std::make_unique<CDSFeatureColumn>(source, *label));
}

void CBrannView::OnUpdate(CView* sender, long hint, CObject* hintObject) {
  switch (hint) {
    case CDSDocument::HintCurrentExample:
      if (const CDSDocument* document = GetDSDocument()) SetCurrentCell(document->GetCurrentExample() + 1, 1);
      return;
    case CDSDocument::HintClassSet:
    case CDSDocument::HintClassRemoved:
    case CDSDocument::HintStructure:
      BindGrid();
      RedrawGrid();
      return;
    default:
      RedrawGrid();
  }
}

bool CBrannView::OnCornerMenu(int x, int y) {
  messageBox("Attributes:" + std::to_string(GetColCount()) + "\nExamples:" + std::to_string(GetRowCount()));
  return true;
}

void CBrannView::OnCurrentRowChanging(long newRow) {
  if (CDSDocument* document = GetDSDocument()) document->SetCurrentExample(this, static_cast<int>(newRow - 1));
}

void CBrannView::OnCellClicked(long row, long col) {
  if (CDSDocument* document = GetDSDocument()) document->SetCurrentExample(this, static_cast<int>(row - 1));
}
