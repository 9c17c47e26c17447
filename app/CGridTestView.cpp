/*
 * Fills an editable grid from the document's dataset and lets learned models add columns beside
 * the features. BindGrid drops the old columns, installs a new row source, adds the feature
 * columns in schema order and then the class column, and last has the attached model views add
 * theirs over the same source. A model picked in OnAddTestColumn is attached as well, so a later
 * BindGrid brings its columns back.
 */
#include "app/CGridTestView.h"

#include "app/CDSDocument.h"
#include "app/CLDClassifyView.h"
#include "app/ResourceIds.h"
#include "app/dialogs/CLDSelectDlg.h"
#include "app/models/CLDDocument.h"
#include "dataset/vekDataSet.h"
#include "docview/CResourceSet.h"
#include "docview/UIServices.h"
#include "gridkit/CDSEditFeatureColumn.h"
#include "gridkit/CEditVectorDSRows.h"

namespace {
void showRefusal(const std::string& message) { messageBox(message, MessageButtons::Ok, MessageIcon::Warning); }
}  // namespace

CGridTestView::CGridTestView() {
  OnCommand(cmd::AddTestColumn, [this] {
    if (GetDataSet()) OnAddTestColumn();
  });
}

CGridTestView::~CGridTestView() {
  // The model columns and their views go before the grid they sit in.
  ClearColumns();
}

void CGridTestView::BindGrid() {
  ClearColumns();
  vekDataSet* data = GetDataSet();
  if (!data) {
    SetRow(nullptr);
    return;
  }
  auto rows = std::make_unique<CEditVectorDSRows>(
      *data, [this](long, int x, int y) { return ShowMenu(MenuOf(res::RowMenu), x, y); });
  // The columns need the concrete row type, and rows is null after the move into SetRow, so the
  // reference is taken first.
  CEditVectorDSRows& source = *rows;
  SetRow(std::move(rows));
  vekFeatureAttrSet& schema = data->getFeatures();
  for (const vekFeatureAttr& feature : schema.getOrder())
    CDSBrowseBase::AddColumn(
        std::make_unique<CDSEditFeatureColumn>(source, *schema.getFeature(feature.getIndex()), showRefusal));
  if (vekFeatureAttr* label = schema.getClassFeature())
    CDSBrowseBase::AddColumn(std::make_unique<CDSEditFeatureColumn>(source, *label, showRefusal));
  AddColumnsToAll(source);
}

void CGridTestView::ClearColumns() {
  CBrannView::ClearColumns();
  ForgetColumnsOfAll();
}

void CGridTestView::OnInitialUpdate() {
  CBrannView::OnInitialUpdate();
  SetReadOnly(false);
}

bool CGridTestView::StoreStyleRowCol(long row, long col, const CGridStyle& style) {
  // A refused edit returns here, before the dataset is told of a change or the document is marked
  // modified.
  if (!CBrannView::StoreStyleRowCol(row, col, style)) return false;
  if (CDSDocument* document = GetDSDocument()) {
    document->GetDataSet()->valuesChanged();
    document->SetModifiedFlag();
  }
  return true;
}

void CGridTestView::OnAddTestColumn() {
  CLDSelectDlg dialog(GetDataSet(), nullptr);
  if (!UIServices::current().runDialog(dialog)) return;
  std::unique_ptr<CLDClassifyView> view = dialog.GetChosen()->CreateTestColumn(*this);
  if (!view) {
    messageBox("This LD doesn't support this functinalilty");
    return;
  }
  CLDClassifyView& attached = *view;
  AttachView(std::move(view));
  // Without a row source the view stays attached but shows no columns until BindGrid has a
  // dataset.
  if (CDSGridRow* rows = GetRow()) attached.AddColumns(*rows);
  RedrawGrid();
}
