#pragma once
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "docview/UIServices.h"

class vekFeatureAttr;
class vekFeatureAttrSet;

// How missing values are replaced.
class CReplaceMissing : public CDialogData {
 public:
  CReplaceMissing() : CDialogData(res::ReplaceMissingDialog, "Replace missing values") {}
  bool newDataSet = false;
  bool useMVDM = false;
  // Without it the MVDM check box is disabled.
  bool mvdmAllowed = true;
};

// Outliers of a continuous feature: where they go and the limit in standard deviations.
class COutlayersDlg_Cont : public CDialogData {
 public:
  explicit COutlayersDlg_Cont(unsigned templateId = 0)
      : CDialogData(templateId ? templateId : res::ContinuousOutliersDialog, "Outliers") {}
  bool moveToNewDataSet = false;
  double deviations = 1.0;
  bool Validate() override;
};

// Outliers of every feature: nominal features by frequency or, when MVDM is allowed, as
// continuous by MVDM.
class COutlyaersDlg : public COutlayersDlg_Cont {
 public:
  enum DiscreteMethod { ByFrequency = 0, ByMVDM = 1 };
  explicit COutlyaersDlg(unsigned templateId = 0) : COutlayersDlg_Cont(templateId ? templateId : res::OutliersDialog) {}
  double frequencyLimit = 20.0;  // percent
  int discreteMethod = ByFrequency;
  bool mvdmAllowed = false;
  bool Validate() override;
};

// Outliers of one nominal feature.
class COutlayersDlg_Discr : public COutlyaersDlg {
 public:
  explicit COutlayersDlg_Discr(unsigned templateId = 0)
      : COutlyaersDlg(templateId ? templateId : res::NominalOutliersDialog) {}
};

// A new column of random values.
class CAddNoisyColumn : public CDialogData {
 public:
  enum Type { Continuous = 0, Discrete = 1 };
  // The name must be free in the schema, when one is given.
  explicit CAddNoisyColumn(const vekFeatureAttrSet* schema = nullptr)
      : CDialogData(res::NoisyColumnDialog, "Add noisy column"), schema_(schema) {}
  std::string name = "noise";
  double missingPercent = 0.0;
  double weight = 1.0;
  int type = -1;  // not set
  double minimum = 0.0;
  double maximum = 1.0;
  std::string values = "v1\r\nv2";
  // The value list's blank-separated words, in order.
  std::vector<std::string> valueWords() const;
  bool Validate() override;

 private:
  const vekFeatureAttrSet* schema_;
};

// Noise in one existing feature, chosen from the offered ones.
class CAddNoiseData : public CDialogData {
 public:
  explicit CAddNoiseData(std::vector<vekFeatureAttr*> features)
      : CDialogData(res::NoiseDataDialog, "Change data with noise"), features(std::move(features)) {}
  std::vector<vekFeatureAttr*> features;
  vekFeatureAttr* chosen = nullptr;
  double noisePercent = 10.0;
  double missingPercent = 0.0;
  bool Validate() override;
};
