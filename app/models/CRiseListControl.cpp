/*
 * Turns Delete and F12 in the rule list into edits of the view's learned rules, then has the view
 * refill its rule list and counts. Deletion stores the exemplars' winners and the rule's position,
 * and the undo consumes them. Other keys go on to the tree widget.
 */
#include "app/models/CRiseListControl.h"

#include <QKeyEvent>

#include "app/models/CLD_RISEView.h"
#include "learn/rise/vekRISELD.h"

CRiseListControl::CRiseListControl(CLD_RISEView& view, QWidget* parent) : QTreeWidget(parent), view_(view) {}

void CRiseListControl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete)
    OnDeleteKey();
  else if (event->key() == Qt::Key_F12)
    OnUndoKey();
  else
    QTreeWidget::keyPressEvent(event);
}

void CRiseListControl::OnDeleteKey() {
  vekRISELD* learned = view_.GetRISELD();
  int rule = -1;
  // The selection comes in no promised row order, so the topmost selected row is the one deleted.
  for (QTreeWidgetItem* item : selectedItems()) {
    const int row = indexOfTopLevelItem(item);
    if (rule < 0 || row < rule) rule = row;
  }
  if (!learned || rule < 0 || rule >= learned->getRuleCount()) return;
  // Copied before the deletion, because the undo must bring back the winners as they stood with
  // the rule in place.
  winners_ = learned->getWinners();
  learned->deleteRule(rule);
  deletedRule_ = rule;
  canUndo_ = true;
  view_.FillRuleList();
  view_.ShowCounts();
}

void CRiseListControl::OnUndoKey() {
  vekRISELD* learned = view_.GetRISELD();
  if (!canUndo_ || !learned) return;
  // Cleared before the restore is tried, so a refused restore uses up the undo as well.
  canUndo_ = false;
  // The library keeps the deleted rule just past its rule count until the next deletion.
  if (!learned->restoreDeletedRule(deletedRule_)) return;
  learned->setWinners(winners_);
  view_.FillRuleList();
  view_.ShowCounts();
}
