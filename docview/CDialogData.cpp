/*
 * Clears the last refusal, then runs Validate and the added checks in order until one refuses;
 * Fail stores its refusal before showing it.
 */
#include "docview/CDialogData.h"

#include "docview/UIServices.h"

bool CDialogData::CheckEntries() {
  failedField_.clear();
  failureMessage_.clear();
  if (!Validate()) return false;
  for (const Check& check : checks_)
    if (!check()) return false;
  return true;
}

bool CDialogData::Fail(const std::string& message, const std::string& field) {
  failedField_ = field;
  failureMessage_ = message;
  messageBox(message);
  return false;
}
