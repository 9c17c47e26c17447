/*
 * Styles one feature's header and cells, sending value cells through the same class background
 * step as empty ones.
 */
#include "gridkit/CDSFeatureColumn.h"

#include "dataset/vekFeatureAttr.h"

void CDSFeatureColumn::GetHeaderStyle(CGridStyle& style) {
  style.value = feature_.getName();
  style.font.italic = feature_.isContinuous();
}

void CDSFeatureColumn::GetValueStyle(vekExample& datum, CGridStyle& style) {
  style.value = feature_.formatValue(datum.sample[static_cast<std::size_t>(feature_.getIndex())]);
  GetEmptyStyle(0, style);
}

void CDSFeatureColumn::GetEmptyStyle(long row, CGridStyle& style) {
  // The row's style is applied earlier, so this grey replaces an interior set there.
  if (feature_.isClass()) style.interior = classBackground;
}
