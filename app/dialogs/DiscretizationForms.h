#pragma once
#include <QWidget>

#include "app/QtUIServices.h"
#include "app/dialogs/CDiscretizationDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The MVDM clustering advanced options.
class MVDMAdvancedForm : public DataDialog {
 public:
  MVDMAdvancedForm(CInputMVDMAdvancedDialog& data, QWidget* parent);

 private:
  // The parameter's label and edit follow the method; the criterion list only on a change.
  void followMethod(bool showCriterion);
  QComboBox* initial_;
  QLabel* parameterLabel_;
  QLineEdit* parameter_;
  QLabel* criterionLabel_;
  QComboBox* criterion_;
};

class ClusterForm : public DataDialog {
 public:
  ClusterForm(CInputClusterDialog& data, QWidget* parent);
};

class EntropyForm : public DataDialog {
 public:
  EntropyForm(CInputEntropyDialog& data, QWidget* parent);
};

class CentersForm : public DataDialog {
 public:
  CentersForm(CInputCentersClustering& data, QWidget* parent);
};
