#pragma once
#include <functional>
#include <string>

#include "gridkit/CDSFeatureColumn.h"

// A feature column whose cells are edited: a nominal feature's through a list of its codes
// and "?", any other's as free text. A typed text is read as the feature reads values
// ("?" is missing, a new nominal text becomes a new code, a continuous text must be a
// number in the classic locale); a text it cannot read, or a blank nominal text, is refused
// with a message and stays in the editor.
class CDSEditFeatureColumn : public CDSFeatureColumn {
 public:
  using Refusal = std::function<void(const std::string& message)>;

  CDSEditFeatureColumn(CDSGridRow& rows, vekFeatureAttr& feature, Refusal refuse = {})
      : CDSFeatureColumn(rows, feature), feature_(feature), refuse_(std::move(refuse)) {}

  void GetValueStyle(vekExample& datum, CGridStyle& style) override;
  bool StoreCell(long row, const CGridStyle& style, bool& changed) override;

 private:
  bool refuse(const std::string& message) const;

  vekFeatureAttr& feature_;
  Refusal refuse_;
};
