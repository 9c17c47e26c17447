/*
 * Maps grid row r to item r - 1 of the dataset and colours it by its class. GetRowStyle finds its
 * example through the virtual GetRowData, so rows that a subclass adds are coloured the same way.
 */
#include "gridkit/CVectorDSGridRow.h"

#include "dataset/vekDataSet.h"

void applyClassColours(double code, CGridStyle& style) {
  if (const auto index = classColourIndex(code)) {
    const RGBColour colour = g_namedColours[*index].colour();
    style.interior = colour;
    style.textColour = colour.complement();
  }
}

vekExample* CVectorDSGridRow::GetRowData(long row) {
  // Row 0 and rows past the end have no datum. GetRowCount is virtual: a subclass that counts
  // extra rows must handle them before calling this.
  if (row < 1 || row > GetRowCount()) return nullptr;
  return &data_.getItem(static_cast<std::size_t>(row - 1));
}

vekExample* CVectorDSGridRow::GetRowStyle(long row, CGridStyle& style) {
  vekExample* example = GetRowData(row);
  if (!example) return nullptr;
  const vekFeatureAttr* label = data_.getFeatures().getClassFeature();
  // A continuous class has no codes to tell rows apart by.
  if (label && label->isNominal())
    applyClassColours(example->sample[static_cast<std::size_t>(label->getIndex())], style);
  return example;
}

void CVectorDSGridRow::GetRowHeaderStyle(long row, CGridStyle& style) { style.value = std::to_string(row); }

long CVectorDSGridRow::GetRowCount() const { return static_cast<long>(data_.getItemCount()); }
