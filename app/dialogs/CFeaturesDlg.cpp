/*
 * Edits a working schema through one current feature, whose name and weight stay plain text until
 * StoreEdits checks and writes them. SelectRow, Move and Validate store first and stop when that
 * is refused, so typed text is not lost on a change of selection. List rows are not feature
 * indices: GetRows gives the mapping and builds it anew on each call, because moves change the
 * order.
 */
#include "app/dialogs/CFeaturesDlg.h"

#include "app/dialogs/FeatureNames.h"

#include "dataset/vekStoredText.h"
#include "runtime/NumberText.h"

CFeaturesDlg::CFeaturesDlg(const vekFeatureAttrSet& schema)
    : CDialogData(res::FeaturesDialog, "Dialog"), working_(schema) {
  const auto rows = GetRows();
  if (!rows.empty()) current_ = rows.front();
  ShowCurrent();
}

std::vector<vekFeatureIndex> CFeaturesDlg::GetRows() const {
  // Features in the order come first, the rest follow by index: with four features and the order
  // 2, 0 the rows are 2, 0, 1, 3.
  std::vector<vekFeatureIndex> rows = working_.getOrder().indices();
  for (vekFeatureIndex f = 0; f < working_.getFeatureCount(); ++f)
    if (working_.getOrder().indexOf(f) < 0) rows.push_back(f);
  return rows;
}

std::vector<std::string> CFeaturesDlg::GetRowTexts(vekFeatureIndex feature) const {
  const vekFeatureAttr& f = *working_.getFeature(feature);
  return {f.getName(), f.isNominal() ? "D" : "C", crt::formatGeneral(f.getWeight()), f.isHidden() ? "H" : "",
          f.isClass() ? "L" : ""};
}

int CFeaturesDlg::GetCurrentRow() const {
  const auto rows = GetRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == current_) return static_cast<int>(i);
  return -1;
}

std::string CFeaturesDlg::TypeText() const {
  if (current_ < 0) return {};
  return working_.getFeature(current_)->isNominal() ? "Discrete" : "Continuous";
}

void CFeaturesDlg::ShowCurrent() {
  if (current_ < 0) {
    nameText.clear();
    weightText.clear();
    return;
  }
  const vekFeatureAttr& f = *working_.getFeature(current_);
  nameText = f.getName();
  weightText = crt::formatGeneral(f.getWeight());
}

bool CFeaturesDlg::ParseWeight(const std::string& text, double& weight) {
  double value = 0;
  // A text that is no number, or a number not above zero, counts as 0; only a value over 1 is
  // refused. So "-2" gives 0, "0.5" gives 0.5, and "1.5" returns false with weight untouched.
  if (!crt::parseDouble(trim(text.substr(0, 256)), value) || !(value > 0)) value = 0;
  if (value > 1) return false;
  weight = value;
  return true;
}

bool CFeaturesDlg::StoreEdits() {
  if (current_ < 0) return true;
  vekFeatureAttr& f = *working_.getFeature(current_);
  double weight = 0;
  if (!ParseWeight(weightText, weight)) return Fail("The weight of a feature must lie between 0 and 1.", "weight");
  if (trim(nameText).empty()) return Fail("A feature must have a name.", "name");
  if (isFeatureNameTaken(working_, nameText, current_)) return Fail(featureNameTakenMessage(nameText), "name");
  // Both setters wait until all checks have passed, so a refusal leaves the feature unchanged.
  f.setWeight(weight);
  f.setName(nameText);
  return true;
}

bool CFeaturesDlg::SelectRow(int row) {
  const auto rows = GetRows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  if (!StoreEdits()) return false;
  current_ = rows[static_cast<std::size_t>(row)];
  ShowCurrent();
  return true;
}

CFeaturesDlg::State CFeaturesDlg::GetState() const {
  const vekFeatureAttr* f = current_ < 0 ? nullptr : working_.getFeature(current_);
  // Label takes precedence: a class feature reports it even when it is hidden as well.
  if (f && f->isClass()) return Label;
  return f && f->isHidden() ? Hidden : Visible;
}

void CFeaturesDlg::SetState(State state) {
  if (current_ < 0) return;
  const bool isClass = working_.getClassIndex() == current_;
  switch (state) {
    case Visible:
    case Hidden:
      // The class role has to go first, or GetState would go on answering Label.
      if (isClass) working_.setNoClass();
      if (state == Visible)
        working_.showFeature(current_);
      else
        working_.hideFeature(current_);
      break;
    case Label:
      if (!isClass) working_.setClassFeature(current_);
      break;
  }
}

bool CFeaturesDlg::CanMoveUp() const { return working_.getOrder().indexOf(current_) > 0; }

bool CFeaturesDlg::CanMoveDown() const {
  // A feature outside the order has a negative position and can move neither up nor down.
  const int position = working_.getOrder().indexOf(current_);
  return position >= 0 && position + 1 < working_.getOrder().size();
}

bool CFeaturesDlg::Move(int step) {
  if (!StoreEdits()) return false;
  if (step < 0 ? !CanMoveUp() : !CanMoveDown()) return false;
  // Only the sign of step counts. In the order A, B, C, B stands at 1: moving down gives the
  // target 3, behind C, and moving up gives 0, before A.
  vekFeatureOrder& order = working_.getOrder();
  // The target counts the feature's old place, which goes first.
  order.placeAt(current_, order.indexOf(current_) + (step > 0 ? 2 : -1));
  return true;
}

bool CFeaturesDlg::SetCode(std::size_t row, const std::string& text) {
  vekFeatureAttr* f = GetCurrent();
  if (!f || !f->isNominal() || trim(text).empty()) return false;
  f->prepareCodes();
  vekCodeList& codes = *f->getCodes();
  // A row at or past the end adds one code at the end, whatever its number.
  if (row < codes.size())
    codes.rename(row, text);
  else
    codes.push_back(text);
  return true;
}

bool CFeaturesDlg::Validate() {
  if (!StoreEdits()) return false;
  // StoreEdits has checked only the current feature; the others may have come with the schema and
  // never been edited. A failure therefore names the list, not the name edit.
  for (vekFeatureIndex f = 0; f < working_.getFeatureCount(); ++f) {
    const std::string& name = working_.getFeature(f)->getName();
    if (trim(name).empty()) return Fail("A feature must have a name.", "features");
    if (isFeatureNameTaken(working_, name, f)) return Fail(featureNameTakenMessage(name), "features");
  }
  return true;
}
