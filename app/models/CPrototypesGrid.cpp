/*
 * Builds the columns of a grid over an SNMC model and rebuilds them whenever the model or the set
 * of shown statistics changes. Both routes end in BindGrid, which drops the old columns and row
 * source, makes a new row source and then adds feature columns before statistic columns. The menu
 * commands reach the same path through the handlers registered in the constructor, with flags_ as
 * the one record of what is shown.
 */
#include "app/models/CPrototypesGrid.h"

#include <cmath>

#include "app/ResourceIds.h"
#include "app/models/CPrototypesGridRow.h"
#include "app/models/PrototypeColumns.h"
#include "docview/CResourceSet.h"
#include "docview/CWinApp.h"
#include "docview/UIServices.h"
#include "learn/snmc/vekSNMCLD.h"
#include "learn/snmc/vekSNMCLD_FW.h"

namespace {

// The statistic columns in the order they are added.
struct Statistic {
  unsigned flag;
  const char* title;
  CProtStatisticInfo::Getter getter;
  // Null for a figure that takes no edit; in the table below just Weight has a setter.
  CProtStatisticInfo::Setter setter = nullptr;
};

// Columns appear in the order of this table, which differs from the order of the flag values. Size
// comes from the counter, while Radius divides by the prototype's own size.
const Statistic statistics[] = {
    {CPrototypesGrid::Size, "Size", [](const SNMCPrototype&, const SNMCPrototypeCounter& c) { return double(c.size); }},
    {CPrototypesGrid::Correct, "Correct",
     [](const SNMCPrototype&, const SNMCPrototypeCounter& c) { return double(c.right); }},
    {CPrototypesGrid::Wrong, "Incorrect",
     [](const SNMCPrototype&, const SNMCPrototypeCounter& c) { return double(c.wrong); }},
    {CPrototypesGrid::Typicality, "Typicality",
     [](const SNMCPrototype&, const SNMCPrototypeCounter& c) {
       // A prototype with no counted examples gets 1 instead of a division by zero; 3 right and 1
       // wrong give 0.75.
       return c.right + c.wrong == 0 ? 1.0 : double(c.right) / double(c.right + c.wrong);
     }},
    {CPrototypesGrid::Weight, "Weight", [](const SNMCPrototype& p, const SNMCPrototypeCounter&) { return p.weight; },
     storePrototypeWeight},
    {CPrototypesGrid::Radius, "Radius",
     [](const SNMCPrototype& p, const SNMCPrototypeCounter&) {
       // The root of the mean spread: spread 18 over size 2 gives 3. An empty prototype shows 0.
       return p.size == 0 ? 0.0 : std::sqrt(p.spread / p.size);
     }},
    {CPrototypesGrid::Variance, "Variance", [](const SNMCPrototype& p, const SNMCPrototypeCounter&) { return p.spread; }},
};

}  // namespace

CPrototypesGrid::CPrototypesGrid() {
  // The command ids must run in the order of the Flag values, as the distance from the first id is
  // the bit to shift: the third id gives 1 << 2 = 4, which is Size.
  OnCommandRange(cmd::PrototypeWeight, cmd::PrototypeVariance,
                 [this](unsigned id) { ToggleFlag(1u << (id - cmd::PrototypeWeight)); });
  OnUpdateCommandRange(cmd::PrototypeWeight, cmd::PrototypeVariance, [this](CCmdUI& ui) {
    ui.SetCheck((flags_ & (1u << (ui.GetID() - cmd::PrototypeWeight))) != 0);
  });
}

// The columns hold references to the row source, so they go while it still exists.
CPrototypesGrid::~CPrototypesGrid() { ClearColumns(); }

void CPrototypesGrid::SetLearnedData(vekSNMCLD* learned) {
  learned_ = learned;
  BindGrid();
  RedrawGrid();
}

void CPrototypesGrid::ToggleFlag(unsigned flag) {
  flags_ ^= flag;
  BindGrid();
  RedrawGrid();
}

void CPrototypesGrid::BindGrid() {
  // Columns first, then the rows they refer to; the other order would leave columns with dangling
  // references for a moment. With no model the grid stays in this emptied state.
  ClearColumns();
  SetRow(nullptr);
  if (!learned_) return;
  SetRow(std::make_unique<CPrototypesGridRow>(*learned_));
  AddFeatureColumns();
  AddStatisticColumns();
}

void CPrototypesGrid::AddFeatureColumns() {
  const vekDataSet* structure = learned_->getTransformedStructure();
  if (!structure) return;
  // The cast relies on BindGrid having just set a row source of this type.
  auto& rows = static_cast<CPrototypesGridRow&>(*GetRow());
  const bool weighted = dynamic_cast<const vekSNMCLD_FW*>(learned_) != nullptr;
  const vekFeatureAttrSet& schema = structure->getFeatures();
  for (const vekFeatureIndex index : schema.getOrder().indices()) {
    const vekFeatureAttr& feature = *schema.getFeature(index);
    AddColumn(std::make_unique<CProtFeatureColumn>(rows, feature, *learned_));
    if (weighted) AddColumn(std::make_unique<CProtFeatureColumnFW>(rows, feature, *learned_));
  }
}

void CPrototypesGrid::AddStatisticColumns() {
  auto& rows = static_cast<CPrototypesGridRow&>(*GetRow());
  for (const Statistic& statistic : statistics)
    if (flags_ & statistic.flag)
      AddColumn(std::make_unique<CProtStatisticInfo>(rows, *learned_, statistic.title, statistic.getter,
                                                     statistic.setter));
}

// Shows the first entry of the menu resource as a popup with this grid as command target, so ticks
// and clicks go through the range handlers of the constructor. Without an application, menu or
// entry it returns false.
bool CPrototypesGrid::OnGridMenu(int x, int y) {
  const CWinApp* app = CWinApp::instance();
  const CMenuDef* menu = app ? app->GetResources().FindMenu(res::PrototypesGridMenu) : nullptr;
  if (!menu || menu->items.empty()) return false;
  showPopupMenu(menu->items.front(), x, y, *this);
  return true;
}
