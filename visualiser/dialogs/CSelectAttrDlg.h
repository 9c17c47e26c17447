#pragma once
#include <string>
#include <vector>

#include "docview/UIServices.h"

// Moves attributes between the list of shown ones (1041) and the list of hidden ones
// (1024). The caller fills the names and flags; OK sets every flag from the lists.
class CSelectAttrDlg : public CDialogData {
 public:
  static constexpr unsigned templateId = 112;

  CSelectAttrDlg() : CDialogData(templateId, "Select attributes, which you want to include in graphics") {}

  std::vector<std::string> names;
  std::vector<bool> shown;

  // The two lists, each entry an attribute index.
  std::vector<std::size_t> selected;
  std::vector<std::size_t> unselected;

  // "№3 colour": the numero sign, the attribute's number from 1, a blank and its name.
  std::string itemText(std::size_t attribute) const;
  void OnInitDialog();
  // The chosen rows (list positions) of the hidden list move to the shown one, the last
  // chosen first; without a choice a warning.
  void OnAddAttributes(const std::vector<std::size_t>& chosen);
  void OnRemoveAttributes(const std::vector<std::size_t>& chosen);
  bool Validate() override;
};
