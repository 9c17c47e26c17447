#pragma once
#include <string>
#include <vector>

#include "docview/UIServices.h"

class CDaoQueryDef;

// The parameters of a query before it runs: one row per parameter with its value's text
// and its name. An edited value goes into the query definition that is run.
class CDlgParams : public CDialogData {
 public:
  static constexpr unsigned templateId = 134;
  static constexpr const char* prompt = "Enter Parameters To QueryDef";

  struct Row {
    std::string value;
    std::string name;
  };

  explicit CDlgParams(CDaoQueryDef& query);
  const std::vector<Row>& GetRows() const { return rows_; }
  // The end of a value's edit in the list.
  void OnEndLabelEdit(int row, const std::string& text);

 private:
  CDaoQueryDef& query_;
  std::vector<Row> rows_;
};
