#pragma once
#include "app/ResourceIds.h"
#include "docview/UIServices.h"

// The MVDM clustering discretization's advanced options.
class CInputMVDMAdvancedDialog : public CDialogData {
 public:
  enum InitialMethod { InitialNone, InitialEqualFrequency, InitialCentralElements, InitialEqualWidth };
  static constexpr const char* initialMethodTexts[] = {"None", "Equal Frequency", "Clustering using Central Elements",
                                                       "Equal Width"};
  static constexpr const char* postMethodTexts[] = {"None", "MVDM Cut Model", "MVDM Cut Model + original algo run",
                                                    "MVDM Cycling Cut"};

  CInputMVDMAdvancedDialog() : CDialogData(res::MVDMAdvancedDialog, "MVDM Clustering : Advanced Dialog") {}

  int initialMethod = InitialNone;
  int postMethod = 0;
  double initialParameter = 10.0;
  int optimizeCriterion = 0;
  double cutPercent = 93.0;

  // The label of the initial-clusters parameter and whether its edit is enabled, by method.
  static const char* parameterLabel(int method);
  static bool parameterEnabled(int method) { return method != InitialNone; }
  // The optimize criterion applies to the central-elements method only.
  static bool criterionShown(int method) { return method == InitialCentralElements; }
};

// The MVDM (clustering) discretization options.
class CInputClusterDialog : public CDialogData {
 public:
  static constexpr const char* distanceTexts[] = {"LINEAR", "2 STEPS: 1.Linear 2. MVDM", "LINEAR * MVDM",
                                                  "2 STEPS: 1.MVDM 2. Linear", "MVDM"};
  static constexpr const char* priorityTexts[] = {"Linear > Mvdm", "Mvdm > Linear"};
  static constexpr const char* formulaTexts[] = {
      "sum (i=1..k-1; j = i+1..k;) { mvdm(Vi, Vj) }", "sum (i=1..k-1; j = i+1..k;) { (Ni+Nj)*mvdm(Vi, Vj) }",
      "sum (i=1..k-1; j = i+1..k;) { mvdm(Vi, Vj) + sum (k=i..j-1) {mvdm(Vk, Vk+1}}", "sum(i=1.k-1;) {mvdm(Vi,Vi+1)}"};
  // The values that mean "not chosen"; only a preset can hold them.
  static constexpr int foldingNotChosen = 3;
  static constexpr int distanceNotChosen = 5;
  static constexpr int priorityNotChosen = 2;

  CInputClusterDialog() : CDialogData(res::ClusterDialog, "Tesra MVDM (Clustering) Discretization") {}

  int foldingType = 1;
  int distanceType = 3;
  bool labelsBound = true;
  bool distInsteadOfDiff = false;
  int priority = 1;
  int radiusFormula = 3;
  bool nearestDistanceStop = false;
  double nearestCoefficient = 1.0;
  bool topDown = false;
  bool sizeMultiplier = true;
  // The embedded dialog: its values are those of its last OK.
  CInputMVDMAdvancedDialog advanced;

  // Refuses choices left open and a negative nearest-distance coefficient.
  bool Validate() override;
};

// The entropy discretization kind.
class CInputEntropyDialog : public CDialogData {
 public:
  static constexpr const char* kindTexts[] = {"Original", "Cut at least at 2 intervals",
                                              "Cut at least at #(CLASSES) intervals"};
  CInputEntropyDialog() : CDialogData(res::EntropyDialog, "Tesra Entropy Discretization Dialog") {}
  int kind = 1;
};

// The clustering-centres discretization options.
class CInputCentersClustering : public CDialogData {
 public:
  static constexpr const char* criterionTexts[] = {"None", "K1(n) = 1/n*SUM(Ni-N)^2", "K2(n) = 1/n*SUM|Ni-N|"};
  CInputCentersClustering() : CDialogData(res::CentersDialog, "Clustering Centers Dialog") {}
  int criterion = -1;  // no selection
  double multiplier = 0.0;
  // The multiplier is for "None" only (the optimizing criteria choose their own).
  static bool multiplierEnabled(int criterion) { return criterion <= 0; }
};
