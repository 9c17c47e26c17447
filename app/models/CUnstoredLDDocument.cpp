/*
 * Answers opening and saving with a message for model kinds that have no stored form, without
 * touching the file at the path.
 */
#include "app/models/CUnstoredLDDocument.h"

#include "docview/UIServices.h"

bool CUnstoredLDDocument::OnOpenDocument(const std::string& path) {
  DeleteContents();
  messageBox(path + "\nholds no " + kind_ + " model: " + kind_ +
                 " models are not stored in files. The document opens without a model, and cannot classify.",
             MessageButtons::Ok, MessageIcon::Information);
  // Opening counts as a success although no model was read, while saving below reports failure.
  return true;
}

bool CUnstoredLDDocument::OnSaveDocument(const std::string& path) {
  messageBox(kind_ + " models cannot be stored in a file: nothing was saved to\n" + path, MessageButtons::Ok,
             MessageIcon::Warning);
  return false;
}
