#pragma once
#include <QAbstractTableModel>

#include "gridkit/CGridStyle.h"

class CGridCore;

// Qt's view of a grid: rows, columns, cell texts, colours and fonts, each asked of the
// grid when Qt needs it. Qt's row r and column c are the grid's r + 1 and c + 1; the
// headers are the grid's row 0 and column 0. Nothing is copied but the last cell asked.
class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Null detaches: the model is then empty.
  void setGrid(CGridCore* grid);
  CGridCore* grid() const { return grid_; }
  // Re-reads the counts (a reset only when they changed) and repaints from fresh styles.
  void refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The style of grid cell (row, col), kept until another cell is asked or a refresh.
  const CGridStyle& styleAt(long row, long col) const;
  // Whether the grid refused the last edit (the editor then stays open).
  bool takeEditRefusal();

  static QVariant roleOf(const CGridStyle& style, int role);

 private:
  CGridCore* grid_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
  bool editRefused_ = false;
  mutable long cachedRow_ = -1;
  mutable long cachedCol_ = -1;
  mutable CGridStyle cached_;
};
