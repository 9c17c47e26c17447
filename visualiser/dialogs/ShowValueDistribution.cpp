/*
 * Picks the dialog by the kind of attribute and runs it, ignoring the value picked there.
 */
#include "visualiser/dialogs/ShowValueDistribution.h"

#include "docview/UIServices.h"
#include "visualiser/dialogs/CBarsDlg.h"
#include "visualiser/dialogs/CHistoGramDlg.h"
#include "visualiser/rtz/rtzFNVectorTS.h"

void showValueDistribution(const rtzFNVectorTS& set, std::size_t attribute) {
  // The last feature is the class, which gets bars whatever its type says.
  const bool nominal = attribute + 1 == set.getFeatureCount() || set.getFeatureType(attribute) == 1;
  if (nominal) {
    CBarsDlg dialog;
    dialog.SetData(set, attribute);
    UIServices::current().runDialog(dialog);
  } else {
    CHistoGramDlg dialog;
    dialog.SetData(set, attribute);
    UIServices::current().runDialog(dialog);
  }
}
