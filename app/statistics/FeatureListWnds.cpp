/*
 * Connects the two feature lists to their tables. Each ShowFeature builds a new table from the
 * settings held at that moment, so a changed type, exponent, mode or data set shows only after the
 * next call.
 */
#include "app/statistics/FeatureListWnds.h"

#include "app/statistics/FeatureTables.h"

CFeatureDistribListWnd::CFeatureDistribListWnd(QWidget* parent) : QTableView(parent) { setUpStatisticList(*this, model_); }

void CFeatureDistribListWnd::ShowFeature(const vekFeatureAttr* feature) {
  // Without a data set the model gets a null table.
  model_.setTable(data_ ? std::make_unique<FeatureDistribTable>(*data_, feature, type_) : nullptr);
  applyColumnWidths(*this, model_.table(), true);
}

CFeatureMVDMListWnd::CFeatureMVDMListWnd(QWidget* parent) : QTableView(parent) { setUpStatisticList(*this, model_); }

void CFeatureMVDMListWnd::ShowFeature(const vekFeatureAttr* feature) {
  model_.setTable(data_ ? std::make_unique<MVDMTable>(*data_, feature, q_, conditional_) : nullptr);
  applyColumnWidths(*this, model_.table(), true);
}
