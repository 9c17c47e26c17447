/*
 * Binds and redraws a grid; SetUpGrid applies the browser settings on its first call only, so
 * later calls don't reset them.
 */
#include "gridkit/CDSBrowseCore.h"

void CDSBrowseCore::ApplyBrowserSettings() {
  LockUpdate(true);
  SetReadOnly(true);
  SetFontPointSize(10);
  LockUpdate(false);
}

void CDSBrowseCore::SetUpGrid() {
  BindGrid();
  if (!settingsApplied_) {
    settingsApplied_ = true;
    ApplyBrowserSettings();
  }
  Redraw();
}
