/*
 * Turns down both ways of getting a document, a new one or one from a path, with a message and a
 * false result.
 */
#include "app/CPendingDocument.h"

#include "docview/UIServices.h"

std::string CPendingDocument::Refusal() const {
  return kind_ + " documents are not available in this version of the workbench.";
}

bool CPendingDocument::OnNewDocument() {
  messageBox(Refusal(), MessageButtons::Ok, MessageIcon::Information);
  return false;
}

bool CPendingDocument::OnOpenDocument(const std::string& path) {
  messageBox(Refusal() + "\n" + path + " was not opened.", MessageButtons::Ok, MessageIcon::Information);
  return false;
}
