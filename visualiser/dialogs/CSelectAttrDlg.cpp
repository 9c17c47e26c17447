/*
 * Splits the attribute indices over a shown and a hidden list and moves chosen rows between them.
 * OnInitDialog fills the lists from the flags, the two handlers call moveChosen in opposite
 * directions, and Validate turns the shown list back into flags.
 */
#include "visualiser/dialogs/CSelectAttrDlg.h"

#include <algorithm>

#include "visualiser/dialogs/VisualiserWarning.h"

namespace {

// Moves the rows at the chosen positions from one list to the end of the other, the last
// chosen first; false when nothing is chosen.
bool moveChosen(std::vector<std::size_t>& from, std::vector<std::size_t>& to, std::vector<std::size_t> chosen) {
  // These steps leave each valid row once, in ascending order.
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  chosen.erase(std::remove_if(chosen.begin(), chosen.end(), [&](std::size_t row) { return row >= from.size(); }),
               chosen.end());
  if (chosen.empty()) return false;
  // Going from the highest row down keeps the remaining positions valid while rows are erased:
  // rows 1 and 3 of a, b, c, d append d, then b.
  for (auto row = chosen.rbegin(); row != chosen.rend(); ++row) {
    to.push_back(from[*row]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(*row));
  }
  return true;
}

}  // namespace

std::string CSelectAttrDlg::itemText(std::size_t attribute) const {
  return "\u2116" + std::to_string(attribute + 1) + " " + names.at(attribute);
}

void CSelectAttrDlg::OnInitDialog() {
  selected.clear();
  unselected.clear();
  // An attribute without a flag counts as hidden.
  for (std::size_t i = 0; i < names.size(); ++i) (i < shown.size() && shown[i] ? selected : unselected).push_back(i);
}

void CSelectAttrDlg::OnAddAttributes(const std::vector<std::size_t>& chosen) {
  if (!moveChosen(unselected, selected, chosen)) visualiserWarning("Choose attribute to add!");
}

void CSelectAttrDlg::OnRemoveAttributes(const std::vector<std::size_t>& chosen) {
  if (!moveChosen(selected, unselected, chosen)) visualiserWarning("Choose attribute to remove!");
}

bool CSelectAttrDlg::Validate() {
  shown.assign(names.size(), false);
  for (std::size_t attribute : selected) shown.at(attribute) = true;
  return true;
}
