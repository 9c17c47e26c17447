#pragma once
#include "app/ResourceIds.h"
#include "docview/UIServices.h"

// The About box: the application's icon, its version line and OK.
class CAboutDlg : public CDialogData {
 public:
  CAboutDlg() : CDialogData(res::AboutDialog, "About VEK") {}
  static constexpr const char* version = "Vekarium V0.6 Alpha";
};
