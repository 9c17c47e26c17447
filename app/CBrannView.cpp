/*
 * Presents a dataset document as a grid and chooses the context menu for the current cell. Grid
 * row 0 and column 0 are headers, so row r shows example r - 1, and that offset is applied
 * wherever the grid and the document exchange the current example. The dataset is looked up
 * through the document at each use, and a null result is handled as a grid without data. Columns
 * remember feature descriptors, so a change of structure must go through BindGrid before a column
 * is trusted to name a feature again.
 */
#include "app/CBrannView.h"

#include "app/CDSDocument.h"
#include "app/CKorvanApp.h"
#include "app/ResourceIds.h"
#include "dataset/vekDataSet.h"
#include "docview/CResourceSet.h"
#include "docview/UIServices.h"
#include "gridkit/CDSFeatureColumn.h"
#include "gridkit/CVectorDSGridRow.h"

CBrannView::CBrannView() {
  RegisterGridCommands();
  RegisterPrepCommands();
}

CDSDocument* CBrannView::GetDSDocument() const { return dynamic_cast<CDSDocument*>(GetDocument()); }

vekDataSet* CBrannView::GetDataSet() const {
  const CDSDocument* document = GetDSDocument();
  return document ? document->GetDataSet() : nullptr;
}

// The old columns go first, then the row source is replaced, and only then are new columns made
// from that source. Without a dataset the grid is left with neither.
void CBrannView::BindGrid() {
  ClearColumns();
  vekDataSet* data = GetDataSet();
  if (!data) {
    SetRow(nullptr);
    return;
  }
  auto rows = std::make_unique<CVectorDSGridRow>(*data);
  // Taken before the move, which empties rows; the object itself stays where it is, so the
  // reference still serves the columns below.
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
      // Example 4 is shown by row 5. The cell always goes to column 1, and nothing is rebuilt or
      // redrawn here.
      if (const CDSDocument* document = GetDSDocument()) SetCurrentCell(document->GetCurrentExample() + 1, 1);
      return;
    // These hints can change which features exist or where the class stands, so the columns are
    // made again; for other hints a redraw with the present columns is enough.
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

vekFeatureAttr* CBrannView::GetColumnFeature(long c) const {
  const auto* column = dynamic_cast<const CDSFeatureColumn*>(GetColumn(c));
  vekDataSet* data = GetDataSet();
  if (!column || !data) return nullptr;
  // The column keeps the descriptor it was made with; it counts only while the dataset
  // still holds that very descriptor.
  const vekFeatureAttr& feature = column->GetFeature();
  vekFeatureAttrSet& schema = data->getFeatures();
  // The range test comes before the lookup, so getFeature is not asked for an index outside the
  // schema. The result is the dataset's own modifiable descriptor, where the column offers only a
  // const one.
  const vekFeatureIndex index = feature.getIndex();
  if (index < 0 || index >= schema.getFeatureCount() || schema.getFeature(index) != &feature) return nullptr;
  return schema.getFeature(index);
}

vekFeatureAttr* CBrannView::CurrentFeature() const {
  long r = 0, c = 0;
  return GetCurrentCell(r, c) ? GetColumnFeature(c) : nullptr;
}

bool CBrannView::IsExampleRow(long r) const {
  const vekDataSet* data = GetDataSet();
  // With 150 examples, rows 1 to 150 qualify. Row 0 needs the lower test, because it would pass
  // the upper one.
  return data && r >= 1 && static_cast<std::size_t>(r) <= data->getItemCount();
}

CMenuItemDef CBrannView::MenuOf(unsigned id) {
  const CWinApp* app = CWinApp::instance();
  const CMenuDef* menu = app ? app->GetResources().FindMenu(id) : nullptr;
  // An unknown or empty menu yields a popup without items, so callers can add to the result
  // unchecked. Otherwise the first entry is returned as a copy, and additions leave the resource
  // unchanged.
  if (!menu || menu->items.empty()) return {CMenuItemDef::Kind::Popup, {}, 0, {}};
  return menu->items.front();
}

std::vector<CDocument*> CBrannView::ModelDocuments() {
  std::vector<CDocument*> models;
  if (const CKorvanApp* app = CKorvanApp::instance()) app->GetLDDocuments(models);
  return models;
}

void CBrannView::AddModelItems(CMenuItemDef& popup, unsigned firstId) {
  const std::vector<CDocument*> models = ModelDocuments();
  // The offset from firstId is the model's position in ModelDocuments, and the cap keeps the ids
  // inside one command range.
  for (std::size_t i = 0; i < models.size() && i < cmd::modelItemsPerRange; ++i)
    popup.items.push_back({CMenuItemDef::Kind::Command, models[i]->GetTitle(), firstId + static_cast<unsigned>(i), {}});
}

CMenuItemDef CBrannView::ColumnMenu() const {
  CMenuItemDef menu = MenuOf(res::ColumnMenu);
  const std::pair<const char*, unsigned> modelLists[] = {
      {"Classify", cmd::ClassifyWithModel}, {"Test", cmd::PredictionColumnOfModel}, {"Evaluate", cmd::AccuracyOfModel}};
  // The submenus are found by caption, so the texts above must equal those in the resource
  // exactly.
  for (CMenuItemDef& item : menu.items)
    for (const auto& [text, firstId] : modelLists)
      if (item.kind == CMenuItemDef::Kind::Popup && item.text == text) AddModelItems(item, firstId);
  return menu;
}

CMenuItemDef CBrannView::CellMenu() const {
  CMenuItemDef menu = MenuOf(res::CellMenu);
  long r = 0, c = 0;
  // The separator is added only when at least one model item will follow it.
  if (GetCurrentCell(r, c) && IsExampleRow(r) && !ModelDocuments().empty()) {
    menu.items.push_back({CMenuItemDef::Kind::Separator, {}, 0, {}});
    AddModelItems(menu, cmd::ClassifyWithModel);
  }
  return menu;
}

bool CBrannView::ShowMenu(const CMenuItemDef& popup, int x, int y) {
  showPopupMenu(popup, x, y, *this);
  return true;
}

bool CBrannView::OnGridMenu(int x, int y) {
  long r = 0, c = 0;
  if (!GetCurrentCell(r, c)) return false;
  // The order of the tests matters: the second is reached with r > 0 only for the row header, and
  // the corner cell falls through to false.
  if (r > 0 && c > 0) return ShowMenu(CellMenu(), x, y);
  if (r > 0) return ShowMenu(MenuOf(res::RowMenu), x, y);
  if (c > 0 && CurrentFeature()) return ShowMenu(ColumnMenu(), x, y);
  return false;
}
