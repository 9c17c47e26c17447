/*
 * Supplies the grid tests with a small dataset and a grid bound to it. The dataset covers the
 * cases the tests need: a hidden feature, both feature kinds, missing values and a missing class.
 * DataSetGrid builds its row source and columns from the dataset and counts the menu, click and
 * row notices it receives.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "dataset/vekDataSet.h"
#include "gridkit/CDSBrowseCore.h"
#include "gridkit/CDSFeatureColumn.h"
#include "gridkit/CVectorDSGridRow.h"
#include "support/QtApplication.h"

// Features A (continuous), B (hidden), C (nominal) and the class D (nominal, codes
// "x" "y"); three examples, the last with a missing class.
inline std::unique_ptr<vekDataSet> makeFourFeatureDataSet() {
  auto data = std::make_unique<vekDataSet>();
  auto& schema = data->getFeatures();
  schema.addFeature("A", vekFeatureAttr::Continuous, 1.0);
  schema.addFeature("B", vekFeatureAttr::Continuous, 1.0);
  schema.addFeature("C", vekFeatureAttr::Nominal, 1.0);
  schema.addFeature("D", vekFeatureAttr::Nominal, 1.0);
  schema.getFeature(2)->prepareCodes();
  schema.getFeature(3)->prepareCodes();
  schema.hideFeature(1);
  data->setClassIndex(3);
  const char* rows[][4] = {{"1.5", "10", "red", "x"}, {"?", "20", "blue", "y"}, {"3", "30", "?", "?"}};
  for (const auto& texts : rows) {
    vekSample sample(4);
    for (int i = 0; i < 4; ++i) sample[static_cast<std::size_t>(i)] = schema.getFeature(i)->parseValue(texts[i]);
    // The class value is passed separately as well as standing in the sample.
    data->addItem(sample, sample[3], 1.0);
  }
  return data;
}

// A grid bound as the dataset views bind: the visible features, then the class.
class DataSetGrid : public CDSBrowseCore {
 public:
  // During construction the virtual call reaches this class's BindGrid, not an override in a class
  // derived from it.
  explicit DataSetGrid(vekDataSet* data) : data_(data) { BindGrid(); }
  void BindGrid() override {
    // The old columns were built on the old row source, so they go before it is replaced.
    ClearColumns();
    if (!data_) {
      SetRow(nullptr);
      return;
    }
    auto rows = std::make_unique<CVectorDSGridRow>(*data_);
    // Taken before the move, which empties rows; the object itself stays where it is and the
    // columns need it.
    CVectorDSGridRow& source = *rows;
    SetRow(std::move(rows));
    for (const vekFeatureAttr& feature : data_->getFeatures().getOrder())
      AddColumn(std::make_unique<CDSFeatureColumn>(source, feature));
    if (const vekFeatureAttr* label = data_->getFeatures().getClassFeature())
      AddColumn(std::make_unique<CDSFeatureColumn>(source, *label));
  }
  bool OnCornerMenu(int, int) override {
    ++cornerMenus;
    return true;
  }
  // False means not handled, so ContextMenuAt reports false although the call is counted.
  bool OnGridMenu(int, int) override {
    ++gridMenus;
    return false;
  }
  void OnCurrentRowChanging(long row) override { rowChanges.push_back(row); }
  void OnCellClicked(long row, long col) override { clicks.push_back({row, col}); }

  int cornerMenus = 0;
  int gridMenus = 0;
  std::vector<long> rowChanges;
  std::vector<std::pair<long, long>> clicks;

 private:
  vekDataSet* data_;
};

inline std::string cellText(CGridCore& grid, long r, long c) {
  CGridStyle style;
  // The result is ignored: a cell outside the grid gives the text of a default style.
  grid.GetStyleRowCol(r, c, style);
  return style.value;
}
