/*
 * Keeps a table view and a grid in step, both ways. Signals and event overrides add 1 to Qt's row
 * and column and report what the user does to the grid; the grid's observer calls come back and
 * update the view. While such a call changes the view, mirroring_ is set, so the Qt signals it
 * raises are not reported as user actions.
 */
#include "gridkit/GridWidget.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

#include "gridkit/GridDelegate.h"

GridWidget::GridWidget(QWidget* parent) : QTableView(parent) {
  setModel(&model_);
  setItemDelegate(new GridDelegate(this));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) header->setContextMenuPolicy(Qt::CustomContextMenu);

  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (grid()) grid()->ClickCell(index.row() + 1, index.column() + 1);
  });
  connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
    if (grid()) grid()->ClickCell(0, section + 1);
  });
  connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
    if (grid()) grid()->ClickCell(section + 1, 0);
  });
  connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { headerContextMenu(Qt::Horizontal, at); });
  connect(verticalHeader(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { headerContextMenu(Qt::Vertical, at); });
  // setModel() above created this selection model; setting another model later would put a new one
  // in place, without this connection.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { userSelectionChanged(); });
  // New columns start at the header's default width; new rows may hold longer texts.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { fitColumns(false); });
  connect(&model_, &QAbstractItemModel::rowsInserted, this, [this] { fitColumns(true); });

  // The corner button has no public accessor, so it is found as the table's button child; its
  // events then pass through eventFilter().
  corner_ = findChild<QAbstractButton*>();
  if (corner_) corner_->installEventFilter(this);
}

// Clears the grid's pointer to this widget, so the grid must still be alive here unless it was
// detached earlier.
GridWidget::~GridWidget() { attach(nullptr); }

void GridWidget::attach(CGridCore* grid) {
  // Another observer set on the old grid in the meantime stays in place.
  if (CGridCore* old = this->grid(); old && old->GetObserver() == this) old->SetObserver(nullptr);
  model_.setGrid(grid);
  if (grid) {
    grid->SetObserver(this);
    applySettings();
    gridCurrentCellMoved();
  }
}

void GridWidget::applySettings() {
  CGridCore* core = grid();
  setEditTriggers(core && !core->IsReadOnly() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                    QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
  QFont font = this->font();
  // Size 0 leaves the widget's font alone. The row height below comes from fontMetrics(), so the
  // font has to be set first.
  if (core && core->GetFontPointSize() > 0 && font.pointSize() != core->GetFontPointSize()) {
    font.setPointSize(core->GetFontPointSize());
    setFont(font);
  }
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // The row headers are as wide as the corner's text at least.
  const QString corner = core ? model_.roleOf(model_.styleAt(0, 0), Qt::DisplayRole).toString() : QString();
  verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(corner) + 12);
}

void GridWidget::fitColumns(bool widenOnly) {
  // A column is as wide as its title and the texts in sight, but never wider than the
  // window (one not laid out yet counts as three default columns): a longer text shows
  // whole as its tip. Only the rows in sight are measured.
  const int widest = std::max(viewport()->width(), 3 * horizontalHeader()->defaultSectionSize());
  for (int c = 0; c < model_.columnCount(); ++c) {
    // With a default width of 100 and a viewport of 250 the limit is max(250, 300) = 300: a text
    // needing 420 gets 300, one needing 40 gets 100. With widenOnly a column already at 350 keeps
    // it.
    const int fit = std::min(widest, std::max({horizontalHeader()->defaultSectionSize(),
                                               horizontalHeader()->sectionSizeHint(c), sizeHintForColumn(c)}));
    if (!widenOnly || fit > columnWidth(c)) setColumnWidth(c, fit);
  }
}

void GridWidget::gridRedraw() {
  mirroring_ = true;
  // Settings come before refresh(): a model reset there runs fitColumns(), which measures with the
  // font set here.
  applySettings();
  model_.refresh();
  mirroring_ = false;
  viewport()->update();
  if (corner_) corner_->update();
}

void GridWidget::gridCurrentCellMoved() {
  CGridCore* core = grid();
  long row = 0, col = 0;
  mirroring_ = true;
  // Grid cell (5, 3) becomes index (4, 2). A row header such as (5, 0) only scrolls to its row and
  // leaves Qt's current index as it was; a column header, or no current cell, clears it.
  if (core && core->GetCurrentCell(row, col) && row >= 1 && row <= model_.rowCount()) {
    const QModelIndex index = model_.index(static_cast<int>(row - 1), static_cast<int>(col >= 1 ? col - 1 : 0));
    if (col >= 1) selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
  } else {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  mirroring_ = false;
}

// Replaces the view's selection with the grid's: grid rows 3 to 5 become one block of Qt rows 2 to
// 4 across all columns.
void GridWidget::gridSelectionChanged() {
  CGridCore* core = grid();
  QItemSelection selection;
  const int lastColumn = model_.columnCount() - 1;
  if (core && lastColumn >= 0)
    for (const auto& [first, last] : core->GetSelection().ranges())
      selection.select(model_.index(static_cast<int>(first - 1), 0), model_.index(static_cast<int>(last - 1), lastColumn));
  mirroring_ = true;
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  mirroring_ = false;
}

void GridWidget::userSelectionChanged() {
  if (mirroring_ || !grid()) return;
  // A row counts as selected when the whole row is.
  CRowSelection rows;
  const int lastColumn = model_.columnCount() - 1;
  // A block from top 2 to bottom 4 over all columns adds rows 3 to 5; one that leaves out a column
  // adds nothing, so selecting only such blocks empties the grid's row selection.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    if (range.left() == 0 && range.right() == lastColumn) rows.add(range.top() + 1, range.bottom() + 1);
  grid()->SetSelectionFromUser(rows);
}

void GridWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // An invalid index is not reported: the grid keeps its current cell when the view loses its own.
  if (!mirroring_ && grid() && current.isValid()) grid()->MoveCurrentCell(current.row() + 1, current.column() + 1);
}

void GridWidget::contextMenuEvent(QContextMenuEvent* event) {
  CGridCore* core = grid();
  if (!core) return;
  const QModelIndex index = indexAt(event->pos());
  long row = 0, col = 0;
  if (index.isValid()) {
    row = index.row() + 1;
    // A click beside the cells falls back on the grid's current cell, which may be a header;
    // without one no menu is asked for.
    col = index.column() + 1;
  } else if (!core->GetCurrentCell(row, col)) {
    return;
  }
  core->ContextMenuAt(row, col, event->globalPos().x(), event->globalPos().y());
}

void GridWidget::headerContextMenu(Qt::Orientation orientation, const QPoint& position) {
  CGridCore* core = grid();
  if (!core) return;
  QHeaderView* header = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
  const int section = header->logicalIndexAt(position);
  if (section < 0) return;
  const QPoint global = header->viewport()->mapToGlobal(position);
  if (orientation == Qt::Horizontal)
    core->ContextMenuAt(0, section + 1, global.x(), global.y());
  else
    core->ContextMenuAt(section + 1, 0, global.x(), global.y());
}

void GridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // A refused edit stays in its editor until the user mends or cancels it.
  if (hint != QAbstractItemDelegate::RevertModelCache && model_.takeEditRefusal()) {
    editor->setFocus();
    return;
  }
  QTableView::closeEditor(editor, hint);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != corner_ || !grid()) return QTableView::eventFilter(watched, event);
  switch (event->type()) {
    // Returning true keeps the button from painting over the text. A press is passed on after the
    // report, so the button still acts on it.
    case QEvent::Paint:
      paintCorner();
      return true;
    case QEvent::MouseButtonPress:
      grid()->ClickCell(0, 0);
      break;
    case QEvent::ContextMenu: {
      const QPoint global = static_cast<QContextMenuEvent*>(event)->globalPos();
      grid()->ContextMenuAt(0, 0, global.x(), global.y());
      return true;
    }
    default:
      break;
  }
  return QTableView::eventFilter(watched, event);
}

// Draws cell (0, 0) as a lone header section, so the widget's style gives it a header's look.
void GridWidget::paintCorner() {
  QPainter painter(corner_);
  QStyleOptionHeader option;
  option.initFrom(corner_);
  option.rect = corner_->rect();
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.text = model_.roleOf(model_.styleAt(0, 0), Qt::DisplayRole).toString();
  option.textAlignment = Qt::AlignCenter;
  style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
}
