#pragma once
#include <functional>
#include <string>
#include <vector>

// The values of a modal dialog. A command presets the fields, asks the UI services to run
// the dialog (`UIServices::runDialog`) and reads the fields after OK; the dialog's window is
// the services' business.
//
// Checking the entries: when OK is pressed the services store the controls' values in the
// fields and call `CheckEntries`, which runs the dialog's own `Validate` and then every check
// a command added with `AddCheck`. A check that refuses calls `Fail(message, field)`: the
// message is shown, and the dialog stays open with the values as entered and the focus on
// the control named `field`. So a dialog author writes
//
//   bool Validate() override {
//     if (folds < 2) return Fail("The number of folds is supposed to be at least 2", foldsField);
//     return true;
//   }
//
// and the Qt form gives that control the same name (`QObject::setObjectName(foldsField)`);
// a command that checks a generic dialog's value adds the same kind of lambda with AddCheck.
// In tests, ScriptedUIServices records each refusal (`validationFailures`) and answers the
// still open dialog with the next dialog script, as the user would correct the entry.
class CDialogData {
 public:
  // Returns true to accept the entries; a refusal returns Fail(...).
  using Check = std::function<bool()>;

  CDialogData(unsigned templateId, std::string caption) : templateId_(templateId), caption_(std::move(caption)) {}
  virtual ~CDialogData() = default;
  unsigned GetTemplateID() const { return templateId_; }
  const std::string& GetCaption() const { return caption_; }

  // The dialog's own checks when OK is pressed: false (after Fail) keeps the dialog open.
  virtual bool Validate() { return true; }
  // A command's check of the entries, run after Validate accepted them.
  void AddCheck(Check check) { checks_.push_back(std::move(check)); }

  // What the services call on OK: true when every check accepts the entries.
  bool CheckEntries();
  // Shows the message and names the control at fault; always false.
  bool Fail(const std::string& message, const std::string& field);
  // The control at fault and the message of the last refusal; empty after an accepted OK.
  const std::string& GetFailedField() const { return failedField_; }
  const std::string& GetFailureMessage() const { return failureMessage_; }

 private:
  unsigned templateId_;
  std::string caption_;
  std::vector<Check> checks_;
  std::string failedField_;
  std::string failureMessage_;
};
