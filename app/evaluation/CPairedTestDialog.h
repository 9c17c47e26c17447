#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "docview/UIServices.h"
#include "evaluate/ptTester.h"

// Compares two result files with the paired t-test (kind 0, extended result files) or
// the Wilcoxon signed-rank test (kind 1, batch summary files) and lists one row per result.
class CPairedTestDialog : public CDialogData, public ptINotify {
 public:
  using Row = std::array<std::string, 4>;

  explicit CPairedTestDialog(int kind);
  int GetKind() const { return kind_; }
  // The list's column titles and widths, and the label above the file names.
  std::vector<std::pair<std::string, int>> Columns() const;
  std::string Label() const;

  // "Compare": empties the list and runs the test; a failure is shown and the rows added
  // before it stay.
  void Compare();
  void notify(int kind, const std::string& name, int n, double statistic) override;

  std::string firstFile;
  std::string secondFile;
  std::vector<Row> rows;

 private:
  int kind_;
};

// The "Paired Test" (kind 0) and "Wilcoxon Test" (kind 1) commands.
void runPairedTestCommand(int kind);
