#pragma once
#include <vector>

#include "app/CLDClassifyView.h"

class CDocument;
class CGridColumn;
class vekSNMCLD;

// The classify view of an SNMC model: the columns "SNMC", "Winner" and "Proper" of a test
// grid, in this order.
class CSNMCClassifyView : public CLDClassifyView {
 public:
  // Joins the model document's views (when given), so that it hears of the model's going.
  CSNMCClassifyView(CClassifyOwner* owner, vekSNMCLD& model, CDocument* modelDocument = nullptr);

  void AddColumns(CDSGridRow& rows) override;
  void RemoveColumns() override;
  void ForgetColumns() override { columns_.clear(); }
  const std::vector<CGridColumn*>& GetColumns() const { return columns_; }

 private:
  vekSNMCLD& model_;
  std::vector<CGridColumn*> columns_;
};
