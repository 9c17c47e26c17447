/*
 * Creates the editors before Load fills them, and fits the window last.
 */
#include "app/dialogs/CParamListDlg.h"

void CParamListDlg::OnInitDialog() {
  BuildEditors();
  Load();
  Relayout();
}

void CParamListDlg::Relayout() {
  if (onRelayout) onRelayout();
}

bool CParamListDlg::Validate() { return Save(); }
