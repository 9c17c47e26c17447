#pragma once
#include "app/dialogs/CDiscretizationDialogs.h"

// The values of the last accepted MVDM clustering and centres clustering dialogs, kept for
// as long as the program runs and offered the next time.
struct CPrepDialogMemory {
  CInputClusterDialog cluster;
  int centresCriterion = 0;
  double centresMultiplier = 3.0;

  static CPrepDialogMemory& instance();
  // Back to the values of the first use.
  static void reset() { instance() = CPrepDialogMemory(); }
};
