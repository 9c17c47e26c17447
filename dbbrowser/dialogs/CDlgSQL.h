#pragma once
#include <string>

#include "docview/UIServices.h"

// The name and SQL text of a new or edited stored query.
class CDlgSQL : public CDialogData {
 public:
  static constexpr unsigned templateId = 133;
  static constexpr std::size_t maxNameLength = 45;
  // The controls a refusal puts the focus on.
  static constexpr const char* nameField = "name";
  static constexpr const char* sqlField = "sql";

  CDlgSQL() : CDialogData(templateId, "VEK - SQL") {}
  std::string name;
  std::string sql;
  // The name of an edited query stays as it is.
  bool readOnly = false;
};
