#pragma once
#include <memory>
#include <string>

#include "app/ResourceIds.h"
#include "docview/UIServices.h"

class vekRISELD;

// The options of RISE rule induction. Every field is 0 until the command presets it
// (PresetDefaults gives the defaults of the RISE commands).
class CRiseParams : public CDialogData {
 public:
  CRiseParams() : CDialogData(res::RiseParamsDialog, "RISE Parameters") {}

  void PresetDefaults();
  // A learned data with the nine options in the order its constructor takes them.
  std::unique_ptr<vekRISELD> createLearnedData() const;

  bool pruning = false;
  double p = 0.0;
  double q = 0.0;
  bool unknownDistance = false;  // no control shows it, so it keeps its preset
  bool optimizations = false;
  bool removeNoWins = false;
  bool speedUp = false;
  bool lessRules = false;
  bool snmcSeeding = false;
};

// The rules report of a RISE model, read-only.
class CShowRules : public CDialogData {
 public:
  CShowRules() : CDialogData(res::ShowRulesDialog, "Rules") {}
  std::string text;
};

// Builds the model's rules report (it keeps every earlier report) and shows it.
void showRulesReport(vekRISELD& model);
