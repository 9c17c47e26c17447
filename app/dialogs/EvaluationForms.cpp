/*
 * Connects the parameter, rule, test and batch dialog classes to the functions that show them.
 * Unlike forms wrapped by a template, these functions are registered directly, each taking its
 * data object and a parent widget.
 */
#include "app/dialogs/EvaluationForms.h"

#include "app/QtUIServices.h"
#include "app/dialogs/DSIteratorForm.h"
#include "app/dialogs/PairedTestForm.h"
#include "app/dialogs/ParamListForm.h"
#include "app/dialogs/RiseForms.h"
#include "app/dialogs/TestAlgoForm.h"

void registerEvaluationForms(QtUIServices& services) {
  services.registerDialog<CParamListDlg>(runParamListDialog);
  services.registerDialog<CParamsListDlg_DS>(runParamsListDSDialog);
  services.registerDialog<CRiseParams>(runRiseParamsDialog);
  services.registerDialog<CShowRules>(runShowRulesDialog);
  services.registerDialog<CTestAlgo>(runTestAlgoDialog);
  services.registerDialog<CPairedTestDialog>(runPairedTestForm);
  services.registerDialog<CDSIterator>(runDSIteratorForm);
}
