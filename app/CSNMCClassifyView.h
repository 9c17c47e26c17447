#pragma once
#include <vector>

#include "app/CLDClassifyView.h"

class CGridColumn;
class vekSNMCLD;

// The classify view of an SNMC model: the columns "SNMC", "Winner" and "Proper" of a test
// grid, in this order.
class CSNMCClassifyView : public CLDClassifyView {
 public:
  CSNMCClassifyView(CClassifyOwner* owner, vekSNMCLD& model) : CLDClassifyView(owner), model_(model) {}

  void AddColumns(CDSGridRow& rows) override;
  void RemoveColumns() override;
  void ForgetColumns() override { columns_.clear(); }
  const std::vector<CGridColumn*>& GetColumns() const { return columns_; }

 private:
  vekSNMCLD& model_;
  std::vector<CGridColumn*> columns_;
};
