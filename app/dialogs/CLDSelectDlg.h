#pragma once
#include <vector>

#include "app/ResourceIds.h"
#include "docview/CDialogData.h"

class CLDDocument;
class vekDataSet;

// "Select LD document:": the open model documents that hold a model (and fit the dataset,
// when one is given), by title. OK needs a choice.
class CLDSelectDlg : public CDialogData {
 public:
  CLDSelectDlg(const vekDataSet* data, CLDDocument* preselected);

  // Sorted by title, as the list shows them.
  std::vector<CLDDocument*> candidates;
  int chosen = -1;
  CLDDocument* GetChosen() const;
  bool Validate() override { return GetChosen() != nullptr; }
};
