#pragma once
#include <string>
#include <vector>

#include "app/ResourceIds.h"
#include "dataset/vekFeatureAttrSet.h"
#include "docview/UIServices.h"

// The editor of a dataset's feature schema. It edits a deep copy of the schema; the
// command writes the copy back after OK. The property controls (name and weight) are held
// as the texts the user typed and stored into the current feature when the selection
// leaves it, before Up and Down, and on OK.
class CFeaturesDlg : public CDialogData {
 public:
  enum State { Visible, Hidden, Label };

  explicit CFeaturesDlg(const vekFeatureAttrSet& schema);

  const vekFeatureAttrSet& GetWorkingCopy() const { return working_; }
  // The features in list order: the visible ones in visible order, then the hidden ones
  // (the class among them) in index order.
  std::vector<vekFeatureIndex> GetRows() const;
  // The row texts of a feature: name, "D" or "C", weight, "H" or "", "L" or "".
  std::vector<std::string> GetRowTexts(vekFeatureIndex feature) const;
  vekFeatureAttr* GetCurrent() { return current_ < 0 ? nullptr : working_.getFeature(current_); }
  int GetCurrentRow() const;

  // Makes a row's feature current, storing the edits of the one before; false (the
  // selection stays) when those edits are refused.
  bool SelectRow(int row);
  State GetState() const;
  // The state buttons: Visible and Hidden take the class away first; Label makes the
  // feature the class (the old class is shown again).
  void SetState(State state);
  // Moves the current feature one place toward the beginning (Up) or the end (Down) of the
  // visible order after storing the edits; a hidden feature does not move.
  bool MoveUp() { return Move(-1); }
  bool MoveDown() { return Move(+1); }
  bool CanMoveUp() const;
  bool CanMoveDown() const;

  // The code list of a nominal current feature: a text that is empty after trimming is
  // refused; a row past the end appends a code.
  bool SetCode(std::size_t row, const std::string& text);

  // The property texts, as shown and as typed.
  std::string nameText;
  std::string weightText;
  std::string TypeText() const;

  // Stores the current feature's edits, then checks every name.
  bool Validate() override;

  // Weights lie in [0, 1] (the text pair refuses others); a text that is not a number
  // above 0 is stored as 0.
  static bool ParseWeight(const std::string& text, double& weight);

 private:
  void ShowCurrent();
  bool StoreEdits();
  bool Move(int step);

  vekFeatureAttrSet working_;
  vekFeatureIndex current_ = -1;
};
