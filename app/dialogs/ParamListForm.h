#pragma once
#include <QCheckBox>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "app/QtUIServices.h"
#include "app/dialogs/CParamListDlg.h"

// The window of a parameter-list dialog: the editors' controls stacked in list order (label
// left, value right; a factory choice in a group box with its nested editors), rebuilt and
// refitted whenever a factory choice changes. Each control is named after its parameter.
class ParamListForm : public DataDialog {
 public:
  ParamListForm(CParamListDlg& data, QWidget* parent);
  ~ParamListForm() override;
  // The check box of the dataset variant; null for the plain dialog.
  QCheckBox* newDataSetBox() const { return newDataSet_; }

 private:
  void rebuild();
  void addFrame(CParamEditFrame& frame, QWidget* parent, QVBoxLayout& layout);
  void addEditor(CParamEdit& editor, QWidget* parent, QVBoxLayout& layout);
  // Runs a commit of one control, then shows every editor's contents again.
  void commit(int generation, const std::function<void()>& change);
  void refresh();

  CParamListDlg& data_;
  QVBoxLayout* layout_;
  QWidget* editors_ = nullptr;
  QCheckBox* newDataSet_ = nullptr;
  // Controls of an earlier build may still signal while they are being replaced.
  int generation_ = 0;
  bool refreshing_ = false;
  std::vector<std::function<void()>> refreshers_;
};

bool runParamListDialog(CParamListDlg& data, QWidget* parent);
bool runParamsListDSDialog(CParamsListDlg_DS& data, QWidget* parent);
