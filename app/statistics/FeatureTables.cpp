/*
 * Counts one feature against the class and renders the counts as a distribution table or as a
 * table of distances between values. Both tables build a FeatureCounts in their constructor and
 * take their headings from its lists of occurring values. Their cells use row and column numbers
 * as positions in those same lists. Without a nominal class or a feature counts_ stays null and
 * rowCount is 0, so cell may be called only for rows below rowCount.
 */
#include "app/statistics/FeatureTables.h"

#include "dataset/vekDataSet.h"
#include "runtime/NumberText.h"

namespace {

// The missing value and the codes whose count is above 0, in that order.
template <class Count>
std::vector<double> occurring(int codes, Count count) {
  std::vector<double> found;
  // Missing is no code from 0 up, so the loop below cannot find it and it is asked for separately.
  if (count(getMissingValue()) > 0) found.push_back(getMissingValue());
  for (int code = 0; code < codes; ++code)
    if (count(code) > 0) found.push_back(code);
  return found;
}

std::string valueText(const vekFeatureAttr& feature, double value) {
  return vekValue::isMissing(value) ? "?" : feature.formatValue(value);
}

// The tables count per class value: a continuous class has none to count by.
bool hasNominalClass(const vekDataSet& data) {
  return data.isCalibrated() && data.getFeatures().getClassFeature()->isNominal();
}

}  // namespace

FeatureCounts::FeatureCounts(const vekDataSet& data, const vekFeatureAttr& feature)
    : table_(*data.getFeatures().getClassFeature(), feature) {
  // The counting has to finish before the lists below are made, as they keep just the values with
  // a count above 0.
  for (const vekExample& example : data.items()) table_.add(example);
  classes_ = occurring(table_.firstCodeCount(), [this](double label) { return classTotal(label); });
  values_ = occurring(table_.secondCodeCount(), [this](double value) { return valueTotal(value); });
}

long FeatureCounts::classTotal(double label) const {
  const ContingencyTable::ColumnView totals = table_.totalsColumn();
  // Missing has its own counter; any other label is a class code stored as a double and is cast to
  // index the column.
  return static_cast<long>(vekValue::isMissing(label) ? totals.missing() : totals.at(static_cast<int>(label)));
}

long FeatureCounts::valueTotal(double value) const { return static_cast<long>(table_.columnView(value).total()); }

// The feature value picks the column of the contingency table, the class label the entry in it.
long FeatureCounts::count(double label, double value) const {
  const ContingencyTable::ColumnView column = table_.columnView(value);
  return static_cast<long>(vekValue::isMissing(label) ? column.missing() : column.at(static_cast<int>(label)));
}

FeatureDistribTable::FeatureDistribTable(const vekDataSet& data, const vekFeatureAttr* feature, int type)
    : data_(data), feature_(feature), type_(type) {
  if (!hasNominalClass(data)) return;
  const vekFeatureAttr& classFeature = *data.getFeatures().getClassFeature();
  addColumn("Feat\\Class", 96);
  addColumn("All", 48);
  // Without a feature the two fixed headings remain over an empty table.
  if (!feature) return;
  counts_ = std::make_unique<FeatureCounts>(data, *feature);
  for (const double label : counts_->classes()) addColumn(valueText(classFeature, label), 48);
}

std::string FeatureDistribTable::percent(long count, long whole) const {
  // Five significant digits: 3 of 8 gives 37.5, 1 of 3 gives 33.333. An empty whole gives 0
  // instead of a division by zero.
  return crt::gcvt(whole == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(whole) * 100.0, 5);
}

std::string FeatureDistribTable::cell(int row, int column) {
  const FeatureCounts& counts = *counts_;
  const long n = counts.total();
  const bool number = type_ == Number;
  if (row == 0) {
    if (column == 0) return "All";
    // The grand total is a count in every display type. The other cells of this row and of the
    // "All" column are shares of it in each percent type.
    if (column == 1) return std::to_string(n);
    // Two columns precede the class values, so column 2 is the first class; likewise row 1 is the
    // first value.
    const long c = counts.classTotal(counts.classes()[static_cast<std::size_t>(column - 2)]);
    return number ? std::to_string(c) : percent(c, n);
  }
  const double value = counts.values()[static_cast<std::size_t>(row - 1)];
  if (column == 0) return valueText(*feature_, value);
  const long nv = counts.valueTotal(value);
  if (column == 1) return number ? std::to_string(nv) : percent(nv, n);
  const double label = counts.classes()[static_cast<std::size_t>(column - 2)];
  const long ncv = counts.count(label, value);
  // The types differ in the divisor. With 20 examples, 8 of the class, 5 of the value and 4 of
  // both, they show 4, then 20, 50 and 80 percent. Any type outside the first three is taken as
  // the share of the value.
  switch (type_) {
    case Number: return std::to_string(ncv);
    case Probabilities: return percent(ncv, n);
    case ClassConditional: return percent(ncv, counts.classTotal(label));
    default: return percent(ncv, nv);
  }
}

MVDMTable::MVDMTable(const vekDataSet& data, const vekFeatureAttr* feature, double q, bool conditional)
    : feature_(feature), q_(q), conditional_(conditional) {
  // Returning before any column is added leaves the table with neither headings nor rows.
  if (!hasNominalClass(data) || !feature) return;
  counts_ = std::make_unique<FeatureCounts>(data, *feature);
  addColumn("Value", 96);
  for (const double value : counts_->values()) addColumn(valueText(*feature, value), 64);
}

std::string MVDMTable::cell(int row, int column) {
  const double v = counts_->values()[static_cast<std::size_t>(row)];
  if (column == 0) return valueText(*feature_, v);
  // Rows and columns share one list, shifted by the heading column: row 0 and column 1 are the
  // same value, so each value meets itself at column row + 1.
  const double w = counts_->values()[static_cast<std::size_t>(column - 1)];
  const ContingencyTable& table = counts_->table();
  return crt::gcvt(conditional_ ? table.conditionalDistance(v, w, q_) : table.mvdmDistance(v, w, q_), 6);
}
