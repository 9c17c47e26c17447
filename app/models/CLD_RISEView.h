#pragma once
#include <string>

#include "app/models/CLDBaseView.h"

class CLD_RISEDoc;
class CRiseListControl;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class vekRISELD;
struct RISERule;

// The form of a RISE model: the number of rules, the accuracy on the training set, the
// rules, the conditions of the chosen rule, the rules report and Visualize.
class CLD_RISEView : public CLDBaseView {
 public:
  CLD_RISEDoc* GetRISEDocument() const;
  vekRISELD* GetRISELD() const;

  void OnInitialUpdate() override;
  void SetupRuleColumns();
  // One row per rule (none without a model), then the first rule's details.
  void FillRuleList();
  void ShowRuleDetails(int rule);
  std::string FormatRuleCondition(int attribute, const RISERule& rule) const;
  // The number of rules and the training accuracy, shown again.
  void ShowCounts();
  // "Show Rules": the rules report, built under the wait cursor.
  void OnShowRules();
  // "Visualize": the training set as the next pair R<n> in the case-based visualiser, every
  // rule appended to its rules as a band, the window in its rules mode.
  void OnVisualize();

 protected:
  void AddControls(QWidget* form, QVBoxLayout* layout) override;
  bool ShowsTrainingSource() const override { return false; }

 private:
  QLineEdit* ruleCount_ = nullptr;
  QLineEdit* accuracy_ = nullptr;
  CRiseListControl* rules_ = nullptr;
  QTreeWidget* details_ = nullptr;
  QPushButton* showRules_ = nullptr;
  QPushButton* visualize_ = nullptr;
};
