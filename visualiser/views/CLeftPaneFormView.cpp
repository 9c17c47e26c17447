/*
 * Builds a two-column list from the model according to the frame's mode and turns double-clicks
 * and the Delete key into edits. FillList rebuilds headers_ and rows_, and showRows copies them
 * into the tree widget in the same order, so a position in the list is also an index into rows_.
 * The event handlers go through rowAt to get the attribute or rule index behind a position. Edits
 * end in updateAll, which leads back through OnUpdate to FillList, so no Row pointer may be used
 * after it.
 */
#include "visualiser/views/CLeftPaneFormView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>

#include "docview/CFrameWnd.h"
#include "docview/UIServices.h"
#include "runtime/NumberText.h"
#include "visualiser/dialogs/CBarsDlg.h"
#include "visualiser/dialogs/CEnterWeightDlg.h"
#include "visualiser/dialogs/CHistoGramDlg.h"
#include "visualiser/dialogs/ShowValueDistribution.h"
#include "visualiser/document/CMainDoc.h"
#include "visualiser/model/CPCModel.h"
#include "visualiser/views/CVisualiserFrame.h"

namespace {

// The list's right double-click and Delete key, which a tree widget has no signal for.
class ListEvents : public QObject {
 public:
  // Parented to the list, so Qt deletes the filter together with the widget it watches.
  ListEvents(CLeftPaneFormView& pane, QTreeWidget& list) : QObject(&list), pane_(pane), list_(list) {}

 protected:
  // Returning true ends the event here. A left double-click falls through to the base class, so
  // the tree still emits itemDoubleClicked for it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        // Over empty space itemAt gives null and the index becomes -1, which rowAt turns away.
        const int row = list_.indexOfTopLevelItem(list_.itemAt(mouse->position().toPoint()));
        runCommandGuarded([&] { pane_.OnRightDoubleClick(row); });
        return true;
      }
    } else if (event->type() == QEvent::Resize && watched == list_.viewport()) {
      // Only the viewport's own resize counts, because FitColumns measures the viewport's width.
      pane_.FitColumns();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      const int row = list_.indexOfTopLevelItem(list_.currentItem());
      runCommandGuarded([&] { pane_.OnDeleteKey(row); });
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CLeftPaneFormView& pane_;
  QTreeWidget& list_;
};

}  // namespace

QWidget* CLeftPaneFormView::MakeWidget(QWidget* parent) {
  list_ = new QTreeWidget(parent);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setTextElideMode(Qt::ElideRight);
  list_->setUniformRowHeights(true);
  list_->header()->setStretchLastSection(true);
  auto* events = new ListEvents(*this, *list_);
  list_->installEventFilter(events);
  // Mouse events and the inner resize arrive at the viewport, key presses at the list itself, so
  // the filter has to sit on both.
  list_->viewport()->installEventFilter(events);
  QObject::connect(list_, &QTreeWidget::itemDoubleClicked, list_, [this](QTreeWidgetItem* item, int) {
    const int row = list_->indexOfTopLevelItem(item);
    runCommandGuarded([&] { OnDoubleClick(row); });
  });
  return list_;
}

CMainDoc* CLeftPaneFormView::document() const { return dynamic_cast<CMainDoc*>(GetDocument()); }

CPCModel* CLeftPaneFormView::model() const {
  const CMainDoc* doc = document();
  return doc ? doc->GetModel() : nullptr;
}

int CLeftPaneFormView::mode() const {
  const auto* frame = dynamic_cast<const CVisualiserFrame*>(GetParentFrame());
  return frame ? frame->mode() : CVisualiserFrame::GlobalView;
}

void CLeftPaneFormView::OnInitialUpdate() { FillList(); }

// Sender and hint are ignored: each update rebuilds the whole list.
void CLeftPaneFormView::OnUpdate(CView*, long, CObject*) { FillList(); }

// Works without a widget too: headers_ and rows_ are filled either way, and showRows returns early
// when there is no list. Without a model the headers are set and the rows stay empty.
void CLeftPaneFormView::FillList() {
  const int current = mode();
  rows_.clear();
  if (current == CVisualiserFrame::Rules)
    headers_ = {"Left side" + std::string(41, ' '), "Right side "};
  else
    headers_ = {"Attribute" + std::string(11, ' '), current == CVisualiserFrame::GlobalView ? "Weight " : "Value "};

  if (const CPCModel* data = model()) {
    if (current == CVisualiserFrame::Rules) {
      const rtzFNVectorTS& set = data->getTrainingSet();
      const std::vector<CPCRule>& rules = data->getRules();
      for (std::size_t j = 0; j < rules.size(); ++j)
        rows_.push_back({j, rules[j].formatConditions(set), rules[j].formatConclusion(set),
                         static_cast<int>(j) == data->getSelectedRule()});
    } else {
      // The weight list leaves out the last attribute: with 5 attributes it runs over 0 to 3, the
      // value list over 0 to 4.
      const std::size_t count = data->getAttributeCount() - (current == CVisualiserFrame::GlobalView ? 1 : 0);
      for (std::size_t j = 0; j < count; ++j) {
        // Hidden attributes make positions and attribute indices drift apart, which is why each
        // row carries j: with attribute 1 hidden, row 1 holds attribute 2.
        if (!data->isAttributeShown(j)) continue;
        rows_.push_back({j, data->getAttributeName(j),
                         current == CVisualiserFrame::GlobalView ? crt::gcvt(data->getWeight(j), 15)
                                                                 : document()->GetValueString(j)});
      }
    }
  }
  showRows();
}

void CLeftPaneFormView::showRows() {
  if (!list_) return;
  list_->clear();
  QStringList labels;
  for (const std::string& header : headers_) labels << QString::fromStdString(header);
  list_->setHeaderLabels(labels);
  for (const Row& row : rows_) {
    // Constructing the item with the list as parent appends it, which keeps the widget's order
    // equal to that of rows_.
    auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(row.left), QString::fromStdString(row.right)});
    // A text the column cuts ("Class is : overripe") shows whole as its tip.
    for (int c = 0; c < 2; ++c) item->setToolTip(c, item->text(c));
    item->setSelected(row.selected);
  }
  FitColumns();
  list_->viewport()->update();
}

// With 200 available, needs of 150 and 120 give 100 and 100; 60 and 300 give 60 and 140; 150 and
// 70 give 130 and 70, since the left column gets back whatever the right one does not use.
std::pair<int, int> CLeftPaneFormView::ColumnWidths(int available, int leftNeeded, int rightNeeded) {
  if (leftNeeded + rightNeeded <= available) return {leftNeeded, rightNeeded};
  const int right = std::min(rightNeeded, available - std::min(leftNeeded, available / 2));
  return {std::max(available - right, 0), right};
}

void CLeftPaneFormView::FitColumns() {
  // A resize can arrive before showRows has set the two header labels, when the second column does
  // not exist yet.
  if (!list_ || list_->columnCount() < 2) return;
  // The headers are padded with blanks; their words and the texts below them count.
  const QFontMetrics header(list_->header()->font());
  const QFontMetrics items(list_->font());
  const int padding = 2 * items.averageCharWidth();
  int needed[2];
  for (int c = 0; c < 2; ++c) {
    // A header gets four average characters of extra room, a row's text two.
    needed[c] = header.horizontalAdvance(list_->headerItem()->text(c).trimmed()) + 2 * padding;
    for (int r = 0; r < list_->topLevelItemCount(); ++r)
      needed[c] = std::max(needed[c], items.horizontalAdvance(list_->topLevelItem(r)->text(c)) + padding);
  }
  const auto [left, right] = ColumnWidths(list_->viewport()->width(), needed[0], needed[1]);
  list_->setColumnWidth(0, left);
  list_->setColumnWidth(1, right);
}

// Also returns null without a model, so a caller that gets a row may use model() and the document
// unchecked. The pointer is valid until FillList next clears rows_.
const CLeftPaneFormView::Row* CLeftPaneFormView::rowAt(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !model()) return nullptr;
  return &rows_[static_cast<std::size_t>(row)];
}

// The null sender leaves no view out, so this pane refills its own rows as well.
void CLeftPaneFormView::updateAll() { GetDocument()->UpdateAllViews(nullptr); }

void CLeftPaneFormView::OnDoubleClick(int row) {
  const Row* chosen = rowAt(row);
  if (!chosen) return;
  switch (mode()) {
    case CVisualiserFrame::GlobalView:
      editWeight(chosen->data, chosen->right);
      break;
    case CVisualiserFrame::Classification:
      editInstanceValue(chosen->data);
      break;
    case CVisualiserFrame::Rules:
      model()->selectRule(chosen->data);
      updateAll();
      break;
  }
}

// weightText refers into rows_, so it has to be read before updateAll rebuilds them. Cancel leaves
// the model untouched.
void CLeftPaneFormView::editWeight(std::size_t attribute, const std::string& weightText) {
  CEnterWeightDlg dialog;
  dialog.weightText = weightText;
  if (!UIServices::current().runDialog(dialog)) return;
  model()->setWeight(attribute, dialog.weight());
  updateAll();
}

// Cancel, or the bar of unknown values, leaves the value unknown.
void CLeftPaneFormView::editInstanceValue(std::size_t attribute) {
  CPCModel& data = *model();
  // The class has a row in this list, but its value is not entered by hand.
  if (attribute == data.getClassAttribute()) return;
  double value = rtzUnknownDouble;
  if (data.isNominalAttribute(attribute)) {
    CBarsDlg dialog;
    dialog.SetData(data.getTrainingSet(), attribute);
    // A result of 0 or more is a value index; a negative one stands for the unknown bar.
    if (UIServices::current().runDialog(dialog) && dialog.result >= 0) value = dialog.result;
  } else {
    CHistoGramDlg dialog;
    dialog.SetData(data.getTrainingSet(), attribute);
    const double current = data.getInstanceValue(attribute);
    if (!rtzIsUnknownValue(current)) dialog.SetCursorValue(current);
    if (UIServices::current().runDialog(dialog)) value = dialog.result;
  }
  // Runs whatever the dialog returned, so a cancelled dialog also replaces a value that was known
  // before.
  document()->SetInstanceValue(attribute, value);
  updateAll();
}

void CLeftPaneFormView::OnRightDoubleClick(int row) {
  const Row* chosen = rowAt(row);
  if (!chosen || mode() != CVisualiserFrame::GlobalView) return;
  showDistribution(chosen->data);
}

void CLeftPaneFormView::showDistribution(std::size_t attribute) {
  const CPCModel& data = *model();
  if (attribute != data.getClassAttribute()) showValueDistribution(data.getTrainingSet(), attribute);
}

// The stored rule index is used once and then renewed by updateAll, since deleting a rule changes
// the list the indices were taken from.
void CLeftPaneFormView::OnDeleteKey(int row) {
  const Row* chosen = rowAt(row);
  if (!chosen || mode() != CVisualiserFrame::Rules) return;
  model()->deleteRule(chosen->data);
  updateAll();
}
