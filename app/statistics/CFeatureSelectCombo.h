#pragma once
#include <QComboBox>

class vekFeatureAttr;
class vekFeatureAttrSet;

// A sorted list of the features whose property bits all lie in a mask: 16 nominal or 8
// continuous; 1 the class, else 4 visible or 2 hidden. Each item carries its feature's
// index; the first is selected.
class CFeatureSelectCombo : public QComboBox {
  Q_OBJECT
 public:
  enum Bits { Class = 1, Hidden = 2, Shown = 4, Continuous = 8, Nominal = 16 };
  // The visible nominal features that are not the class.
  static constexpr unsigned visibleNominal = Shown | Nominal;

  using QComboBox::QComboBox;
  // Fills the box from the schema's visible order.
  void Fill(const vekFeatureAttrSet& schema, unsigned mask);
  // The selected feature, or null.
  const vekFeatureAttr* GetSelectedFeature(const vekFeatureAttrSet& schema) const;
  static unsigned BitsOf(const vekFeatureAttr& feature);
};
