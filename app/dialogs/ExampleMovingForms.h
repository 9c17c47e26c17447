#pragma once
#include <QWidget>

#include "app/QtUIServices.h"
#include "app/dialogs/CExampleMovingDialogs.h"

// The destination of moved examples; for CMoveExamples also the class values and whether
// they leave the current dataset.
class DestinationForm : public DataDialog {
 public:
  DestinationForm(CDestinationChoice& data, QWidget* parent);

 private:
  void followMode(int mode);
};

class SelectDataSetForm : public DataDialog {
 public:
  SelectDataSetForm(CSelectDSDlg& data, QWidget* parent);
};

class SplitForm : public DataDialog {
 public:
  SplitForm(CDataSetDplitDlg& data, QWidget* parent);
};

// One row per class value; a click on a row edits its percentage.
class ClassSplitForm : public DataDialog {
 public:
  ClassSplitForm(CClassSplitDlg& data, QWidget* parent);
};
