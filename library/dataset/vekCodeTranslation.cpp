/*
 * Carries nominal values from one schema's codes to another's by way of their texts. The
 * constructor walks the features both schemas have and builds a table for each nominal feature
 * whose numbering differs, adding texts the target lacks to its code list. The translation then
 * looks values up in these tables, and appending passes the examples on untouched when no table
 * was needed.
 */
#include "dataset/vekCodeTranslation.h"

#include <algorithm>

vekCodeTranslation::vekCodeTranslation(const vekFeatureAttrSet& source, vekFeatureAttrSet& target) {
  const int count = std::min(source.getFeatureCount(), target.getFeatureCount());
  codes_.resize(static_cast<std::size_t>(count));
  for (int f = 0; f < count; ++f) {
    const vekFeatureAttr* from = source.getFeature(f);
    vekFeatureAttr* to = target.getFeature(f);
    if (!from->isNominal() || !to->isNominal() || !from->getCodes()) continue;
    to->prepareCodes();
    vekCodeList& toCodes = *to->getCodes();
    std::vector<double> table;
    table.reserve(from->getCodes()->size());
    bool same = true;
    for (const std::string& text : *from->getCodes()) {
      int code = toCodes.find(text);
      if (code < 0) code = toCodes.push_back(text);
      // The table's size is the source code being handled. With source texts a, b and a target
      // holding only b, a is appended as 1 and b found at 0, giving the table {1, 0}.
      same = same && code == static_cast<int>(table.size());
      table.push_back(code);
    }
    // The target's list may have grown even so: an empty one takes over distinct source texts in
    // the same order and needs no table.
    if (same) continue;
    codes_[static_cast<std::size_t>(f)] = std::move(table);
    identity_ = false;
  }
}

vekExample vekCodeTranslation::translate(const vekExample& example) const {
  if (identity_) return example;
  // The values are overwritten below, so the copy needs its own body or the source's example would
  // change too.
  vekExample copy(vekSample::deepCopy(example.sample), example.weight);
  for (std::size_t f = 0; f < codes_.size() && f < copy.sample.size(); ++f) {
    const std::vector<double>& table = codes_[f];
    if (table.empty()) continue;
    double& value = copy.sample[f];
    if (vekValue::isMissing(value)) continue;
    const int code = vekValue::toCode(value);
    // A value without a text of its own stays as it is.
    if (code >= 0 && static_cast<std::size_t>(code) < table.size()) value = table[static_cast<std::size_t>(code)];
  }
  return copy;
}

int appendByCodeText(vekDataSet& target, const vekDataSet& source) {
  // Built before any example is added, because it may extend the target's code lists that the new
  // values refer to.
  const vekCodeTranslation translation(source.getFeatures(), target.getFeatures());
  if (translation.isIdentity()) return target.appendItems(source);
  target.reserveItems(target.getItemCount() + source.getItemCount());
  for (const vekExample& example : source.items()) target.addItem(translation.translate(example));
  return static_cast<int>(source.getItemCount());
}
