/*
 * Starts the test chosen in the set-up dialog on the document's dataset, provided it has a class
 * and the dialog is confirmed.
 */
#include "app/CDSDocument.h"
#include "app/evaluation/CTestAlgo.h"
#include "app/evaluation/TestLaunch.h"
#include "dataset/vekDataSet.h"

void CDSDocument::OnEvaluationMethod() {
  if (!GetDataSet()->isCalibrated()) {
    UIServices::current().showMessage({"There is no selected label!", MessageButtons::Ok, MessageIcon::Default, "Results"});
    return;
  }
  CTestAlgo setup;
  if (!UIServices::current().runDialog(setup)) return;
  RunTest(setup, *GetDataSet());
}
