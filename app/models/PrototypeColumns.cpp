/*
 * Supplies the prototype grid's cells: feature values, feature weights and per-prototype
 * statistics. Each column asks the row object for the prototype of a row and gets null where there
 * is none, as in the summary row, which then gets its own style. Edits take the opposite way, from
 * the grid through StoreCell and the column's setter into the prototype.
 */
#include "app/models/PrototypeColumns.h"

#include <cmath>

#include "app/models/CPrototypesGridRow.h"
#include "dataset/vekFeatureAttr.h"
#include "docview/UIServices.h"
#include "learn/snmc/vekSNMCLD.h"
#include "runtime/NumberText.h"

CProtFeatureColumn::CProtFeatureColumn(CPrototypesGridRow& rows, const vekFeatureAttr& feature,
                                       const vekSNMCLD& learned)
    : CDSFeatureColumn(rows, feature), rows_(rows), learned_(learned) {}

void CProtFeatureColumn::GetEmptyStyle(long row, CGridStyle& style) {
  if (!rows_.IsSummaryRow(row)) return;
  style.interior = summaryBackground;
  // The class is excluded first, so it stays grey even when the prototypes agree on it.
  if (!GetFeature().isClass() && learned_.isObsoleteFeature(GetFeature())) {
    style.value = "Obsolete";
    style.interior = obsoleteBackground;
  }
}

void CProtFeatureColumnFW::GetHeaderStyle(CGridStyle& style) {
  CProtFeatureColumn::GetHeaderStyle(style);
  style.value += " weight";
}

void CProtFeatureColumnFW::GetCellStyle(long row, CGridStyle& style) {
  const SNMCPrototype* prototype = GetPrototypeRows().GetPrototype(row);
  const auto index = static_cast<std::size_t>(GetFeature().getIndex());
  if (!prototype || index >= prototype->features.size()) {
    GetEmptyStyle(row, style);
    return;
  }
  style.value = crt::formatGeneral(std::sqrt(prototype->features[index].weight));
}

CProtStatisticInfo::CProtStatisticInfo(CPrototypesGridRow& rows, const vekSNMCLD& learned, std::string title,
                                       Getter getter, Setter setter)
    : rows_(rows), learned_(learned), title_(std::move(title)), getter_(std::move(getter)), setter_(std::move(setter)) {}

void CProtStatisticInfo::GetHeaderStyle(CGridStyle& style) {
  style.value = title_;
  style.interior = background;
}

void CProtStatisticInfo::GetCellStyle(long row, CGridStyle& style) {
  // The background is set before the prototype is looked up, so the summary row keeps the column's
  // colour though it has no value.
  style.interior = background;
  const SNMCPrototype* prototype = rows_.GetPrototype(row);
  if (!prototype) return;
  const SNMCPrototypeCounters& counters = learned_.getPrototypeCounters();
  const auto number = static_cast<std::size_t>(prototype->number);
  // A prototype whose number lies beyond the counters gets a default counter instead of a read
  // past the end.
  const SNMCPrototypeCounter counter = number < counters.size() ? counters[number] : SNMCPrototypeCounter{};
  style.value = crt::formatGeneral(getter_(*prototype, counter));
  // A cell opens for editing only if the column has a setter; StoreCell checks the same condition.
  if (setter_) {
    style.control = CellControl::Edit;
    style.readOnly = false;
  }
}

bool CProtStatisticInfo::StoreCell(long row, const CGridStyle& style, bool& changed) {
  SNMCPrototype* prototype = rows_.GetPrototype(row);
  // The setter runs last, once a prototype is known to exist, and its refusal leaves the changed
  // flag alone.
  if (!setter_ || !prototype || !setter_(*prototype, style.value)) return false;
  changed = true;
  return true;
}

bool storePrototypeWeight(SNMCPrototype& prototype, const std::string& text) {
  double weight = 0.0;
  std::string trimmed = text;
  // Text of blanks alone becomes empty here, since an unfound position erases everything. The next
  // erase then starts at 0, because the largest position plus 1 wraps round.
  trimmed.erase(0, trimmed.find_first_not_of(" \t"));
  trimmed.erase(trimmed.find_last_not_of(" \t") + 1);
  if (!crt::parseDouble(trimmed, weight) || weight < 0.0) {
    messageBox("A prototype's weight must be a number of 0 or more: \"" + text + "\" is not.", MessageButtons::Ok,
               MessageIcon::Warning);
    return false;
  }
  prototype.weight = weight;
  return true;
}
