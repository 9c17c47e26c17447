#pragma once
#include <QDialog>
#include <functional>
#include <map>
#include <typeindex>

#include "docview/UIServices.h"

// The UI services on Qt widgets. Each kind of dialog data is shown by the form registered
// for its class.
class QtUIServices : public UIServices {
 public:
  using Form = std::function<bool(CDialogData& data, QWidget* parent)>;

  template <class Dialog>
  void registerDialog(std::function<bool(Dialog&, QWidget*)> form) {
    forms_[typeid(Dialog)] = [form](CDialogData& data, QWidget* parent) {
      return form(static_cast<Dialog&>(data), parent);
    };
  }

  MessageAnswer showMessage(const MessageRequest& request) override;
  bool runDialog(CDialogData& dialog) override;
  bool chooseFile(FileDialogRequest& request) override;
  int chooseItem(const std::string& caption, const std::vector<std::string>& items) override;
  unsigned trackPopupMenu(const CMenuItemDef& popup, int x, int y, CCmdTarget& target) override;
  bool printView(const PrintRequest& request) override;
  void beginWait() override;
  void endWait() override;
  std::unique_ptr<ProgressReport> beginProgress(const std::string& title) override;

  // The window dialogs belong to: the active one.
  static QWidget* dialogParent();
  // The type list entry as Qt's file dialog takes it on Linux: the name with the pattern
  // in upper case as well, so that "IRIS.NAME" is listed too, and "*" for all files.
  static QString qtFilter(const FileFilter& filter);
  // The folder a file dialog starts in: the given one where it exists, else none (the
  // working folder), so that a missing folder is never offered as a file name.
  static QString startFolder(const std::string& folder);
  // The width a window needs for its whole caption: the title bar's font is bold and the bar
  // keeps room for the icon and three buttons. A narrower window gets it cut ("RISE P... eters").
  static int captionWidth(const QWidget& window);

 private:
  std::map<std::type_index, Form> forms_;
};

class QLineEdit;

// A dialog over dialog data: OK stores the fields, then keeps the dialog open, with the
// focus on the control at fault, unless the data's checks accept them
// (CDialogData::CheckEntries). A form names each checked control after its field
// (QObject::setObjectName) so that the focus finds it.
class DataDialog : public QDialog {
 public:
  DataDialog(CDialogData& data, QWidget* parent, std::function<void()> store);
  void accept() override;

  // An edit of an integer: digits only, with a leading "-" where negative values are allowed.
  static QLineEdit* integerEdit(const QString& text, QWidget* parent, bool allowNegative = false);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void focusFailedField();

  CDialogData& data_;
  std::function<void()> store_;
};
