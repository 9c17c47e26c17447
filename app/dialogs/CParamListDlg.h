#pragma once
#include <functional>
#include <string>

#include "app/ResourceIds.h"
#include "app/dialogs/CParamEdit.h"
#include "docview/UIServices.h"

// The generic dialog over any parameter list: one editor per parameter, by its kind, each
// committing its changes straight into the list (the list stays the caller's). OK stores
// every editor and stays open, silently, while one of them holds an invalid value; values
// committed before Cancel stay in the list.
class CParamListDlg : public CDialogData, public CParamEditFrame {
 public:
  CParamListDlg(FactoryParams::List& list, std::string title, unsigned templateId = 0)
      : CDialogData(templateId ? templateId : res::ParamListDialog, std::move(title)),
        CParamEditFrame(nullptr),
        list_(list) {}

  // The dialog's start: editors built over the list, loaded, and the window fitted.
  void OnInitDialog();
  FactoryParams::List* GetParamList() override { return &list_; }
  // Tells the window to rebuild and fit itself to the editors.
  void Relayout() override;
  bool Validate() override;

  // Set by the window that shows the dialog.
  std::function<void()> onRelayout;

 private:
  FactoryParams::List& list_;
};

// The parameter-list dialog of the dataset commands that can put their result into a new
// dataset: one more check box.
class CParamsListDlg_DS : public CParamListDlg {
 public:
  static constexpr const char* defaultCheckText = "Create a new DataSet";

  // An empty check text keeps "Create a new DataSet".
  CParamsListDlg_DS(FactoryParams::List& list, std::string title, std::string checkText = {})
      : CParamListDlg(list, std::move(title), res::ParamListDSDialog), checkText_(std::move(checkText)) {}
  const std::string& GetCheckText() const { return checkText_.empty() ? defaultText_ : checkText_; }

  bool createNewDataSet = false;

 private:
  std::string checkText_;
  std::string defaultText_ = defaultCheckText;
};
