/*
 * Answers Qt's questions about the grid one cell and one role at a time, through a style cache of
 * a single cell, because Qt asks for a cell's text, colours and font in separate calls. The counts
 * are stored, as Qt must be told of a change around the moment it happens; setGrid and refresh
 * update them. Edits go from setData to the grid's StoreEdit. Whatever may change the contents
 * must also drop the cached style, or Qt would be given the old one.
 */
#include "gridkit/GridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <climits>

#include "gridkit/CGridCore.h"

namespace {
// Qt counts rows and columns in int, the grid in long.
int clampCount(long n) { return n < 0 ? 0 : n > INT_MAX ? INT_MAX : static_cast<int>(n); }
QColor toQColor(const RGBColour& c) { return QColor(c.red, c.green, c.blue); }
}  // namespace

void GridModel::setGrid(CGridCore* grid) {
  beginResetModel();
  grid_ = grid;
  rows_ = grid_ ? clampCount(grid_->GetRowCount()) : 0;
  columns_ = grid_ ? clampCount(grid_->GetColCount()) : 0;
  // The same row and column of another grid may have another style.
  cachedRow_ = cachedCol_ = -1;
  endResetModel();
}

void GridModel::refresh() {
  cachedRow_ = cachedCol_ = -1;
  const int rows = grid_ ? clampCount(grid_->GetRowCount()) : 0;
  const int columns = grid_ ? clampCount(grid_->GetColCount()) : 0;
  // Rows added or taken at the end keep the current cell and the open editor.
  if (columns == columns_ && rows > rows_) {
    // Qt takes an inclusive range: growing from 5 to 7 rows inserts rows 5 to 6. The stored count
    // changes between the begin and end calls, so that rowCount agrees with what Qt has been told.
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (columns == columns_ && rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  // An insert or removal has already made rows_ equal to rows, so this resets only when the column
  // count changed.
  if (rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  // Which cells changed is not known, so the whole table and both headers are announced; an empty
  // table has no valid corner index to send.
  if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
  if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
  if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

// A table's cells have no children, so a valid parent has no rows.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

const CGridStyle& GridModel::styleAt(long row, long col) const {
  if (row != cachedRow_ || col != cachedCol_) {
    // Starts from a blank style, or parts the grid leaves unset would show the previous cell's
    // values.
    cached_ = CGridStyle();
    if (grid_) grid_->GetStyleRowCol(row, col, cached_);
    cachedRow_ = row;
    cachedCol_ = col;
  }
  return cached_;
}

QVariant GridModel::roleOf(const CGridStyle& style, int role) {
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(style.value);
    case Qt::BackgroundRole:
      return style.interior ? QVariant(QBrush(toQColor(*style.interior))) : QVariant();
    case Qt::ForegroundRole:
      return style.textColour ? QVariant(QBrush(toQColor(*style.textColour))) : QVariant();
    case Qt::FontRole: {
      // An invalid value leaves the view's own font in place.
      if (style.font == CGridFont()) return {};
      QFont font;
      font.setItalic(style.font.italic);
      font.setBold(style.font.bold);
      if (style.font.pointSize > 0) font.setPointSize(style.font.pointSize);
      return font;
    }
    default:
      return {};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  // An index kept from before the table shrank may lie past the present counts.
  if (!index.isValid() || !grid_ || index.row() >= rows_ || index.column() >= columns_) return {};
  return roleOf(styleAt(index.row() + 1, index.column() + 1), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!grid_ || section < 0) return {};
  if (orientation == Qt::Horizontal) {
    if (section >= columns_) return {};
    // A column narrower than its feature's name shows the name whole as its tip.
    const QVariant value = roleOf(styleAt(0, section + 1), role == Qt::ToolTipRole ? Qt::DisplayRole : role);
    // Every column names its font: the header may paint a section with the font of the one before.
    if (role == Qt::FontRole && !value.isValid()) return QFont();
    return value;
  }
  return section < rows_ ? roleOf(styleAt(section + 1, 0), role) : QVariant();
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !grid_ || role != Qt::EditRole) return false;
  const bool stored = grid_->StoreEdit(index.row() + 1, index.column() + 1, value.toString().toStdString());
  editRefused_ = !stored;
  // Dropped before the signal, since its receivers may ask for the cell at once and must get the
  // stored value.
  cachedRow_ = cachedCol_ = -1;
  if (stored) emit dataChanged(index, index);
  return stored;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !grid_) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!grid_->IsReadOnly()) {
    const CGridStyle& style = styleAt(index.row() + 1, index.column() + 1);
    // The same tests as in CGridCore::StoreEdit, so Qt opens no editor on a cell that would refuse
    // the edit anyway.
    if (!style.readOnly && style.control != CellControl::Static) flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool GridModel::takeEditRefusal() {
  // Reading clears the flag, so a refusal is reported once.
  const bool refused = editRefused_;
  editRefused_ = false;
  return refused;
}
