/*
 * Runs one of two statistical tests on a pair of files and turns what the tester reports into rows
 * of text. The kind fixed at construction selects the title, columns, label and test. Compare
 * passes the dialog itself to the tester, whose results come back through notify and are appended
 * to the rows.
 */
#include "app/evaluation/CPairedTestDialog.h"

#include <cmath>
#include <stdexcept>

#include "evaluate/ptCriticalValues.h"
#include "runtime/NumberText.h"

CPairedTestDialog::CPairedTestDialog(int kind)
    : CDialogData(res::PairedTestDialog, kind == 0 ? "Paired Test" : "Wilcoxon Test"), kind_(kind) {}

std::vector<std::pair<std::string, int>> CPairedTestDialog::Columns() const {
  if (kind_ == 0) return {{"Dataset", 110}, {"DOF", 35}, {"tc", 65}, {"Alpha", 100}};
  return {{"Difference Type", 110}, {"N", 35}, {"t", 65}, {"Alpha", 100}};
}

std::string CPairedTestDialog::Label() const {
  return kind_ == 0 ? "Choose two files with extended test data:" : "Choose two files with test data:";
}

void CPairedTestDialog::Compare() {
  if (firstFile.empty() || secondFile.empty()) {
    messageBox("Please enter two valid filenames");
    return;
  }
  ptTester tester(firstFile, secondFile);
  // Emptied only once both names are given, so a refused comparison keeps the former list.
  rows.clear();
  try {
    if (kind_ == 0) tester.runPairedTest(*this);
    else tester.runWilcoxonTest(*this);
  } catch (const std::logic_error& failure) {
    messageBox(failure.what());
  }
}

void CPairedTestDialog::notify(int kind, const std::string& name, int n, double statistic) {
  std::string alpha;
  if (kind == 1) {
    try {
      alpha = crt::formatFixed(lookupWilcoxonAlpha(n, statistic), 6);
    } catch (const std::exception& failure) {
      // The failure text fills the Alpha cell, so the row is still listed.
      alpha = failure.what();
    }
  } else if (statistic == 0) {
    alpha = "tc = 0";
  } else {
    // The lookup takes the size only: -2.5 is looked up as 2.5 but listed with its sign.
    const double a = lookupTAlpha(n, std::fabs(statistic));
    alpha = a == 1.0 ? "> 0.100" : crt::formatFixed(a, 6);
  }
  rows.push_back({name, std::to_string(n), crt::formatFixed(statistic, 6), alpha});
}

void runPairedTestCommand(int kind) {
  CPairedTestDialog dialog(kind);
  UIServices::current().runDialog(dialog);
}
