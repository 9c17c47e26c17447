/*
 * Copies one feature's table row and bin boundaries into the dialog's fields; the text methods
 * read only those fields, so they stay empty until SetFeature has succeeded for a continuous
 * feature.
 */
#include "views3d/CHistogramDialog.h"

#include "dataset/TSHistogram.h"
#include "dataset/vekDataSet.h"
#include "runtime/NumberText.h"

bool CHistogramDialog::SetFeature(TSHistogram& histogram, const vekDataSet& data, int feature) {
  const TSSomeData::Rows& rows = histogram.getData();
  if (feature < 0 || feature >= data.getFeatureCount() || static_cast<std::size_t>(feature) >= rows.size())
    return false;
  row = rows[static_cast<std::size_t>(feature)];
  const vekFeatureAttr& descriptor = *data.getFeatures().getFeature(feature);
  if (descriptor.isContinuous())
    cuts = histogram.getCutsOf(data, feature).cuts;
  else
    cuts.reset();
  return true;
}

std::string CHistogramDialog::cutText(std::size_t index) const {
  if (!cuts || index >= cuts->size()) return {};
  return crt::formatFixed((*cuts)[index], 6);
}

// Index 0 and the last index are the outer ends: with cuts {0, 2, 5, 9} this picks 2 and MaxText
// picks 5.
std::string CHistogramDialog::MinText() const { return cutText(1); }

std::string CHistogramDialog::MaxText() const { return cuts && cuts->size() >= 2 ? cutText(cuts->size() - 2) : ""; }

std::string CHistogramDialog::CurrentText() const { return cutText(currentCut); }
