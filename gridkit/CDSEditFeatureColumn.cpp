/*
 * Lets a grid cell edit one feature of an example: GetValueStyle chooses the editor, and StoreCell
 * turns the typed text back into a number. Parsing comes before the sample is written, so refused
 * text leaves its values as they were.
 */
#include "gridkit/CDSEditFeatureColumn.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "dataset/vekFeatureAttr.h"
#include "gridkit/CDSGridRow.h"

namespace {
bool isBlank(const std::string& text) {
  // An empty text counts as blank. The unsigned char parameter keeps isspace defined for
  // characters with negative codes.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void CDSEditFeatureColumn::GetValueStyle(vekExample& datum, CGridStyle& style) {
  CDSFeatureColumn::GetValueStyle(datum, style);
  if (feature_.isNominal()) {
    style.control = CellControl::ComboList;
    if (const vekCodeList* codes = feature_.getCodes()) style.choices = codes->texts();
    // Added after the codes, so a missing value can be chosen even when getCodes returns null.
    style.choices.push_back("?");
  } else {
    style.control = CellControl::Edit;
  }
}

bool CDSEditFeatureColumn::StoreCell(long row, const CGridStyle& style, bool& changed) {
  vekExample* datum = GetRows().GetRowData(row);
  if (!datum) return false;
  if (feature_.isNominal() && isBlank(style.value))
    return refuse("\"" + feature_.getName() + "\" needs a value: choose or type a code, or \"?\" for a missing value.");
  double value = 0;
  try {
    value = feature_.parseValue(style.value);
  } catch (const std::exception& failure) {
    return refuse(failure.what());
  }
  // The example may share its values with another dataset's: only this one changes.
  datum->sample.makeUnique();
  datum->sample[static_cast<std::size_t>(feature_.getIndex())] = value;
  changed = true;
  return true;
}

bool CDSEditFeatureColumn::refuse(const std::string& message) const {
  // Without a callback the text is refused silently.
  if (refuse_) refuse_(message);
  return false;
}
