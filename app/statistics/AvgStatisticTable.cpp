/*
 * Computes the centre and deviation texts of a dataset's features, per class value and over all
 * examples. The constructor fixes the headings and class labels; cell then maps a grid position to
 * a group and a feature and lets column compute that feature on first use. The texts are kept from
 * then on, so a later change of the data does not reach a column already computed. Labels and
 * texts follow the same order of the class index map, which is what lets one group number index
 * both.
 */
#include "app/statistics/AvgStatisticTable.h"

#include "dataset/vekCentre.h"
#include "dataset/vekDataSet.h"
#include "distance/vekContinuousDistance.h"
#include "distance/vekMVDMDistance.h"
#include "runtime/NumberText.h"

namespace {

std::unique_ptr<vekDistance> trainedDistance(vekFeatureIndex feature, vekDataSet& data) {
  if (data.getFeatures().getFeature(feature)->isNominal()) return MVDMUiliities::Creator(1.0).createTrained(feature, data);
  const DistanceUtils::ContCreator continuous(DistanceUtils::ContFactoryOf<vekContinuousDistance1>::instance(), false);
  return continuous.createTrained(feature, data);
}

template <class It>
std::pair<std::string, std::string> centreTexts(const vekFeatureAttr& feature, It first, It last,
                                                const vekDistance& distance) {
  vekDeviationAcc acc;
  // The accumulator is filled during this call, so the deviation can be read only afterwards.
  const double centre = calcCentre(feature.getIndex(), first, last, distance, acc);
  // Infinite values give a spread that is no number: shown like a missing centre.
  const double deviation = acc.deviation();
  return {feature.formatValue(centre), vekValue::isMissing(deviation) ? "?" : crt::formatGeneral(deviation)};
}

}  // namespace

AvgStatisticTable::AvgStatisticTable(vekDataSet& data) : data_(data) {
  addColumn("Class", 40);
  const vekFeatureAttrSet& schema = data.getFeatures();
  for (int f = 0; f < schema.getFeatureCount(); ++f) addColumn(schema.getFeature(f)->getName(), 60);
  // One empty slot per feature; an empty slot means not computed yet.
  columns_.resize(static_cast<std::size_t>(schema.getFeatureCount()));
  // An uncalibrated dataset yields no labels, which leaves just the two rows of the total.
  if (data.isCalibrated())
    for (const auto& [label, samples] : data.getClassIndexMap().groups) labels_.push_back(label);
}

std::string AvgStatisticTable::cell(int row, int column) {
  // Rows come in pairs: with 3 class values there are 8 rows, row 5 is the deviation of group 2,
  // and row 6 is group 3, one past the labels and so the total.
  const auto group = static_cast<std::size_t>(row / 2);
  const bool deviation = row % 2 == 1;
  if (column == 0) {
    if (deviation) return "(Dev)";
    return group < labels_.size() ? data_.getFeatures().getClassFeature()->formatValue(labels_[group]) : "Total";
  }
  const vekFeatureIndex feature = column - 1;
  // Within a class value the class feature itself is constant, so its column is filled in the
  // total rows only.
  if (group < labels_.size() && feature == data_.getClassIndex()) return {};
  const FeatureColumn& texts = this->column(feature);
  // A feature whose computation failed has an empty list, and its cells stay blank.
  if (group >= texts.size()) return {};
  return deviation ? texts[group].second : texts[group].first;
}

const AvgStatisticTable::FeatureColumn& AvgStatisticTable::column(vekFeatureIndex feature) {
  std::optional<FeatureColumn>& slot = columns_[static_cast<std::size_t>(feature)];
  if (slot) return *slot;
  // The slot is filled before the work starts, so a failure is remembered as an empty list and not
  // tried again for every cell.
  slot.emplace();
  try {
    const std::unique_ptr<vekDistance> distance = trainedDistance(feature, data_);
    const vekFeatureAttr& descriptor = *data_.getFeatures().getFeature(feature);
    if (data_.isCalibrated())
      for (const auto& [label, samples] : data_.getClassIndexMap().groups)
        slot->push_back(centreTexts(descriptor, samples.begin(), samples.end(), *distance));
    // The total goes last, at the index right after the class groups, where cell looks for it.
    slot->push_back(centreTexts(descriptor, data_.items().begin(), data_.items().end(), *distance));
  } catch (const std::exception&) {
    // A feature whose distance cannot be learned (MVDM without a class) has no centres.
    slot->clear();
  }
  return *slot;
}
