#pragma once
#include <vector>

#include "gridkit/CDSGridRow.h"

class SNMCPrototype;
class vekSNMCLD;

// The rows of the prototypes grid: rows 1 to n are the model's prototypes in its order
// (their pointers taken when the row source is made), each coloured by its class; one
// more, empty row follows, headed "R".
class CPrototypesGridRow : public CDSGridRow {
 public:
  explicit CPrototypesGridRow(const vekSNMCLD& learned);

  vekExample* GetRowStyle(long row, CGridStyle& style) override;
  // The prototype's centre, an example of weight 1.0; null for the "R" row.
  vekExample* GetRowData(long row) override;
  void GetRowHeaderStyle(long row, CGridStyle& style) override;
  long GetRowCount() const override { return static_cast<long>(prototypes_.size()) + 1; }
  // Every finished row is accepted; nothing of the model changes through it.
  bool StoreRow(long row, bool& changed) override { return true; }

  // The prototype of a row, or null for the "R" row and rows beyond.
  SNMCPrototype* GetPrototype(long row) const;
  bool IsSummaryRow(long row) const { return row == GetRowCount(); }

 private:
  std::vector<SNMCPrototype*> prototypes_;
};
