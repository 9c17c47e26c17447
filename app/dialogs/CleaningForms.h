#pragma once
#include <QWidget>

#include "app/QtUIServices.h"
#include "app/dialogs/CCleaningDialogs.h"

class ReplaceMissingForm : public DataDialog {
 public:
  ReplaceMissingForm(CReplaceMissing& data, QWidget* parent);
};

// The outlier dialogs: the continuous one, and with a COutlyaersDlg (whole dataset or one
// nominal column) the frequency limit and the choice of the nominal method.
class OutliersForm : public DataDialog {
 public:
  OutliersForm(COutlayersDlg_Cont& data, QWidget* parent);

 private:
  void followMethod();
  COutlyaersDlg* nominal_;
};

class NoisyColumnForm : public DataDialog {
 public:
  NoisyColumnForm(CAddNoisyColumn& data, QWidget* parent);

 private:
  void showType(int type);
};

class NoiseDataForm : public DataDialog {
 public:
  NoiseDataForm(CAddNoiseData& data, QWidget* parent);
};
