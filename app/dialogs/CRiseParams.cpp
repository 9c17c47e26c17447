/*
 * Presets the RISE options, builds a learned data from them, and shows a model's rules in a
 * dialog.
 */
#include "app/dialogs/CRiseParams.h"

#include "learn/rise/vekRISELD.h"

void CRiseParams::PresetDefaults() {
  pruning = true;
  p = 2.0;
  q = 1.0;
  unknownDistance = true;
  optimizations = false;
  removeNoWins = true;
  speedUp = true;
  lessRules = false;
  snmcSeeding = false;
}

std::unique_ptr<vekRISELD> CRiseParams::createLearnedData() const {
  // q goes before p; both are doubles, so a swap would still compile.
  return std::make_unique<vekRISELD>(pruning, q, p, unknownDistance, optimizations, removeNoWins, speedUp, lessRules,
                                     snmcSeeding);
}

void showRulesReport(vekRISELD& model) {
  CShowRules report;
  {
    // The inner block ends the wait cursor before the dialog opens.
    CWaitCursor wait;
    report.text = model.buildReport();
  }
  UIServices::current().runDialog(report);
}
