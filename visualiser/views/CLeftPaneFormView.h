#pragma once
#include <string>
#include <utility>
#include <vector>

#include "docview/CWindowView.h"

class CMainDoc;
class CPCModel;
class QTreeWidget;

// The visualiser's left pane: a list that shows, by the frame's mode, the attributes with
// their weights (1), the new instance's values (2) or the rule list (3), and whose
// double-clicks edit a weight, a value (through the value distribution dialogs) or choose
// the current rule. Every edit updates all views of the document.
class CLeftPaneFormView : public CWindowView {
 public:
  struct Row {
    std::size_t data;  // an attribute index (modes 1 and 2) or a rule index (mode 3)
    std::string left, right;
    bool selected = false;
    bool operator==(const Row&) const = default;
  };

  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, long hint, CObject* hintObject) override;

  // The list again for the frame's mode.
  void FillList();
  const std::vector<std::string>& GetHeaders() const { return headers_; }
  const std::vector<Row>& GetRows() const { return rows_; }

  // Row: a position in the list; nothing happens for a row that is not there.
  void OnDoubleClick(int row);
  void OnRightDoubleClick(int row);
  void OnDeleteKey(int row);

  // The frame's mode; 1 outside a visualiser frame.
  int mode() const;

  // The widths of the two columns in a list as wide as available, for texts that need
  // leftNeeded and rightNeeded: each column fits its texts while both fit; otherwise the
  // left column keeps what it needs up to half the width and the right one the rest.
  static std::pair<int, int> ColumnWidths(int available, int leftNeeded, int rightNeeded);
  // The columns again for the list's width.
  void FitColumns();

 protected:
  QWidget* MakeWidget(QWidget* parent) override;

 private:
  CMainDoc* document() const;
  CPCModel* model() const;
  const Row* rowAt(int row) const;
  void showRows();
  void editWeight(std::size_t attribute, const std::string& weightText);
  void editInstanceValue(std::size_t attribute);
  void showDistribution(std::size_t attribute);
  void updateAll();

  std::vector<std::string> headers_;
  std::vector<Row> rows_;
  QTreeWidget* list_ = nullptr;
};
