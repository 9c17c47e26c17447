#pragma once
#include "gridkit/CGridColumn.h"

class vekFeatureAttr;

// Shows one feature of the examples: its name in the header (italic for a continuous
// feature), each value as the feature formats it, and the class on a grey background.
class CDSFeatureColumn : public CDSGridColumn {
 public:
  static constexpr RGBColour classBackground{192, 192, 192};

  CDSFeatureColumn(CDSGridRow& rows, const vekFeatureAttr& feature) : CDSGridColumn(rows), feature_(feature) {}
  const vekFeatureAttr& GetFeature() const { return feature_; }

  void GetHeaderStyle(CGridStyle& style) override;
  void GetValueStyle(vekExample& datum, CGridStyle& style) override;
  void GetEmptyStyle(long row, CGridStyle& style) override;

 private:
  const vekFeatureAttr& feature_;
};
