/*
 * Parses the trimmed text into a local and copies it to the caller on success alone; a failure
 * goes through one shared helper.
 */
#include "app/dialogs/NumberFields.h"

#include "docview/UIServices.h"
#include "runtime/NumberText.h"

namespace {

// Returns false so that callers can return its result directly. Selecting the text lets the next
// keystroke replace it.
bool refuse(QLineEdit& edit, const char* message) {
  messageBox(message, MessageButtons::Ok, MessageIcon::Warning);
  edit.setFocus(Qt::OtherFocusReason);
  edit.selectAll();
  return false;
}

}  // namespace

bool readNumberField(QLineEdit& edit, int& value) {
  int parsed = 0;
  if (!crt::parseInt(edit.text().trimmed().toStdString(), parsed)) return refuse(edit, "Please enter an integer.");
  value = parsed;
  return true;
}

bool readNumberField(QLineEdit& edit, double& value) {
  double parsed = 0;
  if (!crt::parseDouble(edit.text().trimmed().toStdString(), parsed)) return refuse(edit, "Please enter a number.");
  value = parsed;
  return true;
}
