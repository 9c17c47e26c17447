#pragma once
#include <QWidget>

#include "app/QtUIServices.h"
#include "app/dialogs/CFeaturesDlg.h"

class QListWidget;
class QTreeWidget;

// The structure dialog: the feature list, the current feature's properties and its codes.
class FeaturesForm : public DataDialog {
 public:
  FeaturesForm(CFeaturesDlg& data, QWidget* parent);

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

  CFeaturesDlg& data_;
  QTreeWidget* features_;
  QListWidget* codes_;
  bool filling_ = false;
};
