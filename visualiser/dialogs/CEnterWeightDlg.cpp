/*
 * Turns the typed text into a number and accepts it only as a unit weight.
 */
#include "visualiser/dialogs/CEnterWeightDlg.h"

#include "runtime/NumberText.h"
#include "visualiser/dialogs/VisualiserWarning.h"

double CEnterWeightDlg::weight() const { return crt::atof(weightText); }

bool CEnterWeightDlg::Validate() { return acceptUnitWeight(weight()); }
