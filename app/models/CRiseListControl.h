#pragma once
#include <QTreeWidget>
#include <vector>

class CLD_RISEView;

// The rule list of the RISE form. Delete removes the selected rule; F12 puts the last
// removed one back, once. It keeps what an undo needs: every exemplar's rule before the
// deletion and the deleted rule's position.
class CRiseListControl : public QTreeWidget {
 public:
  CRiseListControl(CLD_RISEView& view, QWidget* parent);

  // Sized for the learned data's exemplars when the columns are set up.
  void SetExemplarCount(int count) { winners_.assign(static_cast<std::size_t>(count), -1); }
  void OnDeleteKey();
  void OnUndoKey();
  bool CanUndo() const { return canUndo_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CLD_RISEView& view_;
  std::vector<int> winners_;
  int deletedRule_ = -1;
  bool canUndo_ = false;
};
