/*
 * Shows warnings through the current UI services and checks weights.
 */
#include "visualiser/dialogs/VisualiserWarning.h"

#include "docview/UIServices.h"

void visualiserWarning(const std::string& text) {
  UIServices::current().showMessage({text, MessageButtons::Ok, MessageIcon::Warning, visualiserCaption});
}

bool acceptUnitWeight(double value) {
  // A NaN fails both comparisons and is refused too.
  if (value > 0 && value <= 1) return true;
  visualiserWarning("Enter real number between 0 and 1!");
  return false;
}
