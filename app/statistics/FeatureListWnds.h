#pragma once
#include <QTableView>

#include "app/statistics/StatisticTableModel.h"

class vekDataSet;
class vekFeatureAttr;

// The value distribution list: one feature of the dataset per class, in a display type.
class CFeatureDistribListWnd : public QTableView {
  Q_OBJECT
 public:
  explicit CFeatureDistribListWnd(QWidget* parent = nullptr);
  // The dataset (not owned); the list makes its columns when it shows a feature.
  void SetDataSet(const vekDataSet* data) { data_ = data; }
  void SetType(int type) { type_ = type; }
  int GetType() const { return type_; }
  void ShowFeature(const vekFeatureAttr* feature);
  StatisticTableModel& tableModel() { return model_; }

 private:
  StatisticTableModel model_;
  const vekDataSet* data_ = nullptr;
  int type_ = 0;
};

// The MVDM table of one feature: its distances with the exponent q, or the conditional
// distances when the mode is on.
class CFeatureMVDMListWnd : public QTableView {
  Q_OBJECT
 public:
  explicit CFeatureMVDMListWnd(QWidget* parent = nullptr);
  void SetDataSet(const vekDataSet* data, double q) {
    data_ = data;
    q_ = q;
  }
  void SetQ(double q) { q_ = q; }
  double GetQ() const { return q_; }
  void SetMode(bool conditional) { conditional_ = conditional; }
  bool GetMode() const { return conditional_; }
  void ShowFeature(const vekFeatureAttr* feature);
  StatisticTableModel& tableModel() { return model_; }

 private:
  StatisticTableModel model_;
  const vekDataSet* data_ = nullptr;
  double q_ = 1.0;
  bool conditional_ = false;
};
