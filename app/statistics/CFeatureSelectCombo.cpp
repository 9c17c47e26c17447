/*
 * Offers the features of a schema that pass a bit mask and turns the selection back into a
 * feature. The item data holds an index, not a pointer, so the lookup needs the schema that filled
 * the box.
 */
#include "app/statistics/CFeatureSelectCombo.h"

#include "app/SortedItems.h"
#include "dataset/vekFeatureAttrSet.h"

unsigned CFeatureSelectCombo::BitsOf(const vekFeatureAttr& feature) {
  const unsigned type = feature.isNominal() ? Nominal : Continuous;
  // The class bit wins over hidden, so a feature has exactly one role bit and one type bit.
  const unsigned role = feature.isClass() ? Class : feature.isHidden() ? Hidden : Shown;
  return type | role;
}

void CFeatureSelectCombo::Fill(const vekFeatureAttrSet& schema, unsigned mask) {
  clear();
  for (const vekFeatureIndex index : schema.getOrder().indices()) {
    const vekFeatureAttr& feature = *schema.getFeature(index);
    // With visibleNominal (4 + 16 = 20) a hidden nominal feature has 18; bit 2 lies outside the
    // mask and it is left out.
    if ((BitsOf(feature) & ~mask) == 0) addItem(QString::fromStdString(feature.getName()), index);
  }
  sortItemsIgnoringCase(*this);
  setCurrentIndex(count() > 0 ? 0 : -1);
}

const vekFeatureAttr* CFeatureSelectCombo::GetSelectedFeature(const vekFeatureAttrSet& schema) const {
  if (currentIndex() < 0) return nullptr;
  const int index = currentData().toInt();
  // An index beyond the given schema yields null.
  return index < schema.getFeatureCount() ? schema.getFeature(index) : nullptr;
}
