/*
 * Translates grid rows, which count from 1, into a model's prototypes. The pointers are borrowed
 * and taken once, so the model must outlive this object and keep its prototypes in place. The
 * other methods rely on GetPrototype for the range check.
 */
#include "app/models/CPrototypesGridRow.h"

#include "gridkit/CVectorDSGridRow.h"
#include "learn/snmc/vekSNMCLD.h"

CPrototypesGridRow::CPrototypesGridRow(const vekSNMCLD& learned) {
  std::vector<const SNMCPrototype*> prototypes;
  learned.getPrototypes(prototypes);
  // The grid edits the weights of the model it shows; the model hands out its
  // prototypes read-only.
  for (const SNMCPrototype* prototype : prototypes) prototypes_.push_back(const_cast<SNMCPrototype*>(prototype));
}

SNMCPrototype* CPrototypesGridRow::GetPrototype(long row) const {
  // With 3 prototypes, rows 1 to 3 give entries 0 to 2; row 0 and the "R" row 4 give null.
  if (row < 1 || row > static_cast<long>(prototypes_.size())) return nullptr;
  return prototypes_[static_cast<std::size_t>(row - 1)];
}

vekExample* CPrototypesGridRow::GetRowStyle(long row, CGridStyle& style) {
  SNMCPrototype* prototype = GetPrototype(row);
  // The "R" row has no class and keeps the style it came with.
  if (prototype) applyClassColours(prototype->getLabel(), style);
  return GetRowData(row);
}

vekExample* CPrototypesGridRow::GetRowData(long row) {
  SNMCPrototype* prototype = GetPrototype(row);
  // The cast is needed because the grid's interface asks for a changeable example while the
  // prototype gives its centre as const.
  return prototype ? const_cast<vekExample*>(&prototype->centreExample()) : nullptr;
}

void CPrototypesGridRow::GetRowHeaderStyle(long row, CGridStyle& style) {
  style.value = IsSummaryRow(row) ? "R" : std::to_string(row);
}
