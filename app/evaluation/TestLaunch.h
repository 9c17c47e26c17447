#pragma once
#include <memory>
#include <string>

#include "app/evaluation/CSNMCTestResults.h"

class CTestAlgo;
class QWidget;
class vekDataSet;

// The test-results dialog of an algorithm index of the set-up, after its parameter dialog;
// null when the user cancelled that. In a batch "SNMC-2" runs the plain SNMC dialog. The
// dialog belongs to the parent window given, or else to the active one.
std::unique_ptr<CSNMCTestResults> CreateTest(int algorithm, bool batch, QWidget* parent = nullptr);

// Opens the extended result file (truncating it) for a dialog; an empty name opens none.
// False, after "Coundn't open <name>", when it cannot be opened or a running evaluation
// or batch holds it.
bool OpenExtendedFile(CSNMCTestResults& dialog, const std::string& name);

// The whole evaluation of a dataset from the set-up: the parameter dialog, then the
// results dialog shown and started on a private copy. The files are opened only after
// every dialog was accepted, so a cancel leaves earlier results whole.
void RunTest(const CTestAlgo& setup, const vekDataSet& data);
