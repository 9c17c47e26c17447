#pragma once
#include <QWidget>
#include <utility>

#include "app/QtUIServices.h"
#include "app/dialogs/CFeaturesDlg.h"

class QListWidget;
class QTreeWidget;

// The structure dialog: the feature list, the current feature's properties and its codes.
class FeaturesForm : public DataDialog {
 public:
  FeaturesForm(CFeaturesDlg& data, QWidget* parent);

  // The widths of "Feature" and "Weight" in a list of that client width beside a "Type"
  // column: the rest, less 3 pixels and at least 10, goes 70% to "Feature", 30% to "Weight".
  static std::pair<int, int> SpareColumnWidths(int clientWidth, int typeWidth);

 protected:
  // Insert in the code list adds a code.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillList();
  void showCurrent();
  // The property edits into the dialog's texts.
  void takeEdits();
  void selectRow(int row);
  void addCodeRow();
  void codeEdited(int row, const QString& text);
  void fitColumns();

  CFeaturesDlg& data_;
  QTreeWidget* features_;
  QListWidget* codes_;
  bool filling_ = false;
};
