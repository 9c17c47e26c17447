#pragma once
#include <string>

#include "docview/UIServices.h"

// Asks for another name for a copied table or query whose name is taken.
class CRenameDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 139;
  static constexpr const char* alreadyExists = "The item already exists in the database.";
  static constexpr const char* giveAnotherName = "You must give the new item a different name.";

  CRenameDlg() : CDialogData(templateId, "VEK - Warning") {}
  std::string name;
};
