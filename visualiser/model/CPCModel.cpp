/*
 * Turns a knowledge base into pixel heights on parallel axes and keeps everything drawn over them:
 * a new instance, rule bands and value frequencies. The constructor loads the set, then builds the
 * axis fractions, and from these the heights of the training values. Training heights are stored
 * with the weight already in them, so a weight change recomputes them, whereas the heights of the
 * new instance and the rule bands are stored without it and weighted when read. The list of shown
 * attributes is derived from the full order and the visibility flags and is rebuilt after either
 * changes. In stored heights -1 marks a value that has no place.
 */
#include "visualiser/model/CPCModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "dataset/vekWideRange.h"
#include "runtime/NumberText.h"
#include "visualiser/model/VisualiserText.h"
#include "visualiser/rtz/rtzNearestNeightBour.h"

namespace {
// Bucket 0 takes values below the range, and buckets 1 to 49 split the range into 49 equal steps.
// countValue and getFrequency must agree on this layout.
constexpr std::size_t continuousBuckets = 50;
constexpr double nominalMarker = 4294967295.0;

// Whole pixels, truncated. A position that is no number (a value no range can place, such
// as an infinite one) takes the fallback, and one beyond any canvas is clamped, so that the
// conversion to int is always defined.
int pixels(double value, int fallback = -1) {
  // std::clamp passes a NaN through, and converting that to int is undefined, so it is caught
  // first. The default of -1 is what instanceLine reads as an unknown value.
  if (std::isnan(value)) return fallback;
  // 2 to the power 24 is far inside the range of int, so small offsets added to a clamped height
  // later cannot overflow.
  constexpr double limit = 1 << 24;
  return static_cast<int>(std::clamp(value, -limit, limit));
}
}  // namespace

// Members are initialised in the order of their declaration, not of this list. set_ has to stay
// declared before attributeCount_, and attributeCount_ before the vectors sized by it.
// calculation_ is declared last and is therefore destroyed before the set it was built on.
CPCModel::CPCModel(const std::string& basePath, int height)
    : set_(std::make_unique<rtzFNVectorTS>(basePath)),
      attributeCount_(set_->getFeatureCount()),
      weights_(attributeCount_, 1.0),
      order_(attributeCount_),
      shownFlags_(attributeCount_, true),
      height_(height),
      calculation_(*set_) {
  // The class index is attributeCount_ - 1, which would wrap round to a huge number for an empty
  // set, so nothing below may run without at least one attribute.
  if (!set_->isCalibrated() || attributeCount_ == 0)
    throw std::runtime_error("The knowledge base has no class");
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  orderAttributes();
  // The fractions must exist before calcPositions, which looks up the fraction of every known
  // nominal value.
  calcFractions();
  calcPositions();
  clearInstance();
  currentRule_.reset(*set_);
  ruleLower_.assign(attributeCount_, -1);
  ruleUpper_.assign(attributeCount_, -1);
}

CPCModel::~CPCModel() = default;

// The message is a prefix to which the index is appended: index 7 of 5 attributes gives "Illegal
// attribute index:7".
void CPCModel::checkAttribute(std::size_t attribute, const char* message) const {
  if (attribute >= attributeCount_) throw std::runtime_error(message + std::to_string(attribute));
}

const std::string& CPCModel::getAttributeName(std::size_t attribute) const {
  checkAttribute(attribute);
  return set_->getFeatureName(attribute);
}

bool CPCModel::isNominalAttribute(std::size_t attribute) const {
  checkAttribute(attribute);
  // The class counts as nominal whatever the set says of it, so a numeric class also gets value
  // places, fractions and one frequency bucket per value.
  return attribute == getClassAttribute() || set_->isNominal(attribute);
}

// The class's values are its value names, or as many as its labels reach when the class
// is a number.
std::size_t CPCModel::getValueCount(std::size_t attribute) const {
  if (!isNominalAttribute(attribute)) return 0;
  // With two class names but labels reaching a range of three, the class has three values, so each
  // label still finds a fraction.
  const std::size_t names = set_->getCodeCount(attribute);
  return attribute == getClassAttribute() ? std::max(names, set_->getLabelRange()) : names;
}

double CPCModel::valueOf(std::size_t instance, std::size_t attribute) const {
  // The class is kept as a label outside the item, so it is fetched separately. An unknown label
  // becomes the unknown double, which lets callers test every attribute in the same way.
  if (attribute == getClassAttribute()) {
    const rtzLabel label = set_->getLabel(instance);
    return rtzIsUnknownLabel(label) ? rtzUnknownDouble : static_cast<double>(label);
  }
  return set_->getItem(instance)[attribute];
}

rtzLabel CPCModel::getInstanceClass(std::size_t instance) const {
  if (instance >= getInstanceCount()) throw std::runtime_error("Illegal example index:" + std::to_string(instance));
  return set_->getLabel(instance);
}

// --- weights ---

double CPCModel::getWeight(std::size_t attribute) const {
  checkAttribute(attribute);
  return weights_[attribute];
}

void CPCModel::setWeight(std::size_t attribute, double weight) {
  checkAttribute(attribute);
  weights_[attribute] = weight;
  // Only this attribute's column depends on its weight, so the other heights stay valid.
  calcAttributePositions(attribute);
}

bool CPCModel::useWeights(bool on) {
  useWeights_ = on;
  if (on) {
    int percent;
    // A refusal leaves the weights and positions as they were and only switches the flag off.
    if (getCalcState(percent) != Ready) {
      useWeights_ = false;
      return false;
    }
    // The copy stops at the shorter of the two lists, so attributes beyond the calculated weights
    // keep the weight they have.
    const std::vector<double>& calculated = calculation_.getWeights();
    std::copy_n(calculated.begin(), std::min(calculated.size(), attributeCount_), weights_.begin());
  } else {
    std::fill(weights_.begin(), weights_.end(), 1.0);
  }
  calcPositions();
  return true;
}

// --- order and visibility ---

void CPCModel::setAttributesShown(std::size_t attribute, bool shown) {
  checkAttribute(attribute);
  shownFlags_[attribute] = shown;
  rebuildShownList();
}

bool CPCModel::isAttributeShown(std::size_t attribute) const {
  checkAttribute(attribute);
  return shownFlags_[attribute];
}

bool CPCModel::isShownAtPosition(std::size_t position) const {
  if (position >= order_.size()) throw std::runtime_error("Illegal attribute index:" + std::to_string(position));
  return shownFlags_[order_[position]];
}

void CPCModel::removeAttribute(std::size_t displayPosition) {
  if (displayPosition >= shown_.size())
    throw std::runtime_error("Illegal attribute index:" + std::to_string(displayPosition));
  const std::size_t attribute = shown_[displayPosition];
  // Asking to hide the class is ignored without an error.
  if (attribute == getClassAttribute()) return;
  shownFlags_[attribute] = false;
  rebuildShownList();
}

void CPCModel::swapAttributes(std::size_t first, std::size_t second) {
  if (first >= shown_.size() || second >= shown_.size())
    throw std::runtime_error("Illegal attribute index:" + std::to_string(std::max(first, second)));
  const std::size_t a = shown_[first], b = shown_[second];
  // The swap is made in the shown list and in the full order alike. Otherwise the next
  // rebuildShownList would undo it. With order 0, 1, 2, 3 and attribute 1 hidden, swapping display
  // positions 0 and 1 gives shown 2, 0, 3 and order 2, 1, 0, 3; the hidden attribute keeps its
  // place.
  std::swap(shown_[first], shown_[second]);
  auto at = [&](std::size_t attribute) { return std::find(order_.begin(), order_.end(), attribute); };
  std::iter_swap(at(a), at(b));
}

void CPCModel::setSortMode(int mode) {
  sortMode_ = mode;
  orderAttributes();
}

// An exchange sort of every place but the last (the class): each place is compared with
// every later one and the two are swapped when the earlier key is greater.
std::vector<std::size_t> CPCModel::sortedOrder(bool byName) const {
  std::vector<std::size_t> order(attributeCount_);
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::size_t last = attributeCount_ - 1;
  // Equal keys do not keep their order: weights 2, 2, 1 for attributes 0, 1, 2 end as 2, 1, 0,
  // because the first swap carries attribute 0 past attribute 1. A stable library sort would
  // arrange ties differently.
  for (std::size_t j = 0; j < last; ++j)
    for (std::size_t k = j + 1; k < last; ++k) {
      const bool greater = byName ? set_->getFeatureName(order[j]) > set_->getFeatureName(order[k])
                                  : weights_[order[j]] > weights_[order[k]];
      if (greater) std::swap(order[j], order[k]);
    }
  return order;
}

void CPCModel::orderAttributes() {
  const std::size_t last = attributeCount_ - 1;
  switch (sortMode_) {
    case NameAscending:
    case NameDescending:
    case WeightAscending:
    case WeightDescending: {
      const bool byName = sortMode_ == NameAscending || sortMode_ == NameDescending;
      std::vector<std::size_t>& cached = byName ? nameOrder_ : weightOrder_;
      if (cached.empty()) cached = sortedOrder(byName);
      // Descending reads the ascending list backwards, so ties are reversed as well: cached 2, 0,
      // 1 becomes 1, 0, 2.
      if (sortMode_ == NameAscending || sortMode_ == WeightAscending)
        order_ = cached;
      else
        std::reverse_copy(cached.begin(), cached.begin() + static_cast<std::ptrdiff_t>(last), order_.begin());
      break;
    }
    // The present order stays, swaps included; only the shown list is rebuilt below.
    case KeepOrder:
      break;
    // AsLoaded and any number outside the enumeration restore the order of the set.
    default:
      std::iota(order_.begin(), order_.end(), std::size_t{0});
  }
  rebuildShownList();
}

void CPCModel::rebuildShownList() {
  shown_.clear();
  for (std::size_t attribute : order_)
    if (shownFlags_[attribute]) shown_.push_back(attribute);
}

// --- fractions and positions ---

bool CPCModel::hasZeroRange(std::size_t attribute) const {
  // The negated comparison also counts a range that is NaN as zero, so such an attribute takes the
  // axis middle instead of being divided by its range.
  return !(set_->getMax(attribute) - set_->getMin(attribute) > rtzFNVectorTS::scalingThreshold);
}

double CPCModel::valueFraction(std::size_t attribute, std::size_t value) const {
  const std::vector<double>& fractions = valueFractions_[attribute];
  // A continuous attribute has an empty list, so any index throws for it.
  if (value >= fractions.size())
    throw std::out_of_range("Illegal value index:" + std::to_string(value) + " of attribute " +
                            std::to_string(attribute));
  return fractions[value];
}

// A single value sits at the axis middle (there is no span to spread values over).
void CPCModel::calcFractions() {
  valueFractions_.assign(attributeCount_, {});
  unknownFractions_.assign(attributeCount_, 0.5);
  for (std::size_t k = 0; k < attributeCount_; ++k) {
    if (!isNominalAttribute(k)) continue;
    const std::size_t n = getValueCount(k);
    for (std::size_t j = 0; j < n; ++j)
      valueFractions_[k].push_back(n == 1 ? 0.5 : static_cast<double>(j) / static_cast<double>(n - 1));
    // Unknown values get a height that no known value has. With three values at 0, 0.5 and 1 the
    // unknown lies at 0.5 + 1/6, about 0.67; with four it lies at 0.5, between 1/3 and 2/3; a
    // single value holds the middle, so the unknown goes to the top.
    unknownFractions_[k] = n <= 1 ? 1.0 : n % 2 == 1 ? 0.5 + 1.0 / (2.0 * static_cast<double>(n)) : 0.5;
  }
}

void CPCModel::calcPositions() {
  positions_.assign(getInstanceCount() * attributeCount_, -1);
  for (std::size_t k = 0; k < attributeCount_; ++k) calcAttributePositions(k);
}

// A continuous value of an attribute without range is drawn at the axis middle.
void CPCModel::calcAttributePositions(std::size_t k) {
  const bool nominal = isNominalAttribute(k);
  const bool flat = !nominal && hasZeroRange(k);
  // At height 400 and weight 0.5 the scale is 200, so a continuous value of 0.25 is drawn at 50.
  const double scale = height_ * weights_[k];
  for (std::size_t j = 0; j < getInstanceCount(); ++j) {
    const double v = valueOf(j, k);
    // One row per instance, one column per attribute; every reader of positions_ uses the same
    // index formula.
    int& position = positions_[j * attributeCount_ + k];
    if (rtzIsUnknownValue(v))
      position = -1;
    else if (nominal)
      position = pixels(scale * valueFraction(k, static_cast<std::size_t>(v)));
    else
      position = pixels(scale * (flat ? 0.5 : v));
  }
}

int CPCModel::getExampleValue(std::size_t instance, std::size_t attribute) const {
  if (instance >= getInstanceCount()) throw std::runtime_error("Illegal example index:" + std::to_string(instance));
  checkAttribute(attribute);
  return positions_[instance * attributeCount_ + attribute];
}

int CPCModel::getUnknownPosition(std::size_t attribute) const {
  checkAttribute(attribute);
  return pixels(height_ * weights_[attribute] * unknownFractions_[attribute]);
}

int CPCModel::getNCPos(std::size_t attribute, std::size_t value) const {
  if (!isNominalAttribute(attribute)) throw std::runtime_error("getNCPos is N/A for continuous feature");
  return pixels(height_ * weights_[attribute] * valueFraction(attribute, value));
}

std::string CPCModel::getNCName(std::size_t attribute, double value) const {
  if (!isNominalAttribute(attribute)) throw std::runtime_error("getNCName is N/A for continuous feature");
  if (attribute == getClassAttribute())
    return set_->getLabelName(rtzIsUnknownValue(value) ? rtzUnknownLabel : static_cast<rtzLabel>(value));
  // The cast needs a known, non-negative value, since converting NaN to an integer is undefined.
  // Only the class branch above accepts an unknown one.
  return set_->getCode(attribute, static_cast<std::size_t>(value));
}

double CPCModel::getMinValue(std::size_t attribute) const {
  if (isNominalAttribute(attribute)) throw std::runtime_error("getMinValue is N/A for nominal feature");
  return set_->getMin(attribute);
}

double CPCModel::getMaxValue(std::size_t attribute) const {
  if (isNominalAttribute(attribute)) throw std::runtime_error("getMaxValue is N/A for nominal feature");
  return set_->getMax(attribute);
}

double CPCModel::calcMin(std::size_t attribute) const {
  if (isNominalAttribute(attribute)) throw std::runtime_error("calcMin is N/A for nominal feature");
  return set_->knownMinimum(attribute);
}

double CPCModel::calcMax(std::size_t attribute) const {
  if (isNominalAttribute(attribute)) throw std::runtime_error("calcMax is N/A for nominal feature");
  return set_->knownMaximum(attribute);
}

// Lines of different classes fan out beside each nominal value.
int CPCModel::nominalOffset(std::size_t instance, std::size_t attribute) const {
  // The offset is in pixels and keeps the fan on the axis. With three classes the lowest value
  // spreads by 0, 1, 2, the highest by -2, -1, 0 and those between by -1, 0, 1. An attribute with
  // a single value takes the first case and spreads upwards.
  const double v = valueOf(instance, attribute);
  const rtzLabel label = set_->getLabel(instance);
  if (rtzIsUnknownValue(v) || rtzIsUnknownLabel(label)) return 0;
  const int c = static_cast<int>(label);
  const int classes = static_cast<int>(getValueCount(getClassAttribute()));
  const std::size_t value = static_cast<std::size_t>(v);
  if (value == 0) return c;
  if (value + 1 == getValueCount(attribute)) return c - classes + 1;
  return c - classes / 2;
}

std::vector<CPCLinePoint> CPCModel::instanceLine(std::size_t instance) {
  if (instance >= getInstanceCount()) throw std::runtime_error("Illegal example index:" + std::to_string(instance));
  // Hidden attributes are counted too, and each call counts again. Call resetFrequencies before a
  // full redraw, or the same instance is counted twice.
  for (std::size_t k = 0; k < attributeCount_; ++k) countValue(k, valueOf(instance, k));
  std::vector<CPCLinePoint> line;
  line.reserve(shown_.size());
  for (std::size_t k : shown_) {
    const int position = positions_[instance * attributeCount_ + k];
    // The unknown height is not stored with the positions, so it is worked out here with the
    // current weight, and the point is flagged as not known.
    if (position < 0) {
      line.push_back({getUnknownPosition(k), false});
      continue;
    }
    // The class axis does not fan, because all lines that meet at one of its places belong to the
    // same class.
    const bool fans = k != getClassAttribute() && set_->isNominal(k);
    line.push_back({position + (fans ? nominalOffset(instance, k) : 0), true});
  }
  return line;
}

// --- frequencies ---

void CPCModel::resetFrequencies() {
  frequencies_.assign(attributeCount_, {});
  unknownFrequencies_.assign(attributeCount_, 0);
  for (std::size_t k = 0; k < attributeCount_; ++k)
    frequencies_[k].assign(isNominalAttribute(k) ? getValueCount(k) : continuousBuckets, 0);
}

void CPCModel::countValue(std::size_t attribute, double value) {
  checkAttribute(attribute, "Illegal attiribute index:");
  // The first value counted sets up the buckets, so no reset is needed beforehand.
  if (frequencies_.size() != attributeCount_) resetFrequencies();
  if (rtzIsUnknownValue(value)) {
    ++unknownFrequencies_[attribute];
    return;
  }
  std::vector<std::size_t>& buckets = frequencies_[attribute];
  std::size_t bucket;
  if (isNominalAttribute(attribute)) {
    bucket = static_cast<std::size_t>(value);
  } else {
    // The smallest i >= 1 with i / 49 > value, at most 49; a negative value goes to 0.
    const double last = continuousBuckets - 1;
    if (value < 0) {
      bucket = 0;
    } else {
      // Start next to the answer, then step to it exactly: counting runs for every value drawn.
      const double guess = std::floor(value * last) + 1;
      // For 0.5 the guess is floor(24.5) + 1 = 25, which fits since 24/49 <= 0.5 < 25/49. For 1.0
      // the guess of 50 is cut to 49. The two loops correct a guess that rounding has put one step
      // off.
      bucket = guess >= last ? continuousBuckets - 1 : static_cast<std::size_t>(guess);
      while (bucket > 1 && static_cast<double>(bucket - 1) / last > value) --bucket;
      while (bucket < continuousBuckets - 1 && !(static_cast<double>(bucket) / last > value)) ++bucket;
    }
  }
  // A value index beyond the known values is dropped rather than counted elsewhere.
  if (bucket < buckets.size()) ++buckets[bucket];
}

std::size_t CPCModel::getFrequency(std::size_t attribute, double value) const {
  checkAttribute(attribute, "Illegal attiribute index:");
  // Before anything has been counted there are no buckets, and the answer is 0.
  if (frequencies_.size() != attributeCount_) return 0;
  if (rtzIsUnknownValue(value)) return unknownFrequencies_[attribute];
  const std::vector<std::size_t>& buckets = frequencies_[attribute];
  std::size_t bucket;
  if (isNominalAttribute(attribute)) {
    bucket = static_cast<std::size_t>(value);
  } else {
    // The smallest i >= 1 with value < min + i x (max - min) / 49, at most 49.
    const double min = set_->getMin(attribute), step = (set_->getMax(attribute) - min) / (continuousBuckets - 1);
    if (value < min) {
      bucket = 0;
    } else {
      bucket = 1;
      while (bucket < continuousBuckets - 1 && !(value < min + static_cast<double>(bucket) * step)) ++bucket;
    }
  }
  return bucket < buckets.size() ? buckets[bucket] : 0;
}

std::size_t CPCModel::getUnknownFrequency(std::size_t attribute) const {
  checkAttribute(attribute, "Illegal attiribute index:");
  return frequencies_.size() == attributeCount_ ? unknownFrequencies_[attribute] : 0;
}

// --- the new instance ---

void CPCModel::clearInstance() {
  // After this the attributes have no place at all (-1). Setting an attribute to unknown is
  // different: it is then placed at its unknown height.
  instanceValues_.assign(attributeCount_, rtzUnknownDouble);
  instancePositions_.assign(attributeCount_, -1);
}

double CPCModel::ownUnitsFraction(std::size_t attribute, double value) const {
  if (hasZeroRange(attribute)) return 0.5;
  return vekFractionInHalves(value, set_->getMin(attribute), set_->getMax(attribute));
}

void CPCModel::setInstanceValue(std::size_t attribute, double value) {
  checkAttribute(attribute);
  const std::size_t classAttribute = getClassAttribute();
  if (attribute != classAttribute) {
    // The class belongs to the values it was given for, so changing another attribute makes it
    // unknown again.
    instanceValues_[classAttribute] = rtzUnknownDouble;
    instancePositions_[classAttribute] = -1;
  }
  // A negative value index is the unknown value.
  if (isNominalAttribute(attribute) && value < 0) value = rtzUnknownDouble;
  // Called only for its range check: an illegal index throws here, before the value is stored.
  if (!rtzIsUnknownValue(value) && isNominalAttribute(attribute)) valueFraction(attribute, static_cast<std::size_t>(value));
  instanceValues_[attribute] = value;
  placeInstanceValue(attribute);
}

void CPCModel::placeInstanceValue(std::size_t attribute) {
  const double value = instanceValues_[attribute];
  int& position = instancePositions_[attribute];
  // An unknown class has no place, whereas other unknown values are placed at their unknown
  // height. No weight enters here, since shownWeighted applies it when the heights are read.
  if (attribute == getClassAttribute())
    position = rtzIsUnknownValue(value) ? -1 : pixels(height_ * valueFraction(attribute, static_cast<std::size_t>(value)));
  else if (rtzIsUnknownValue(value))
    position = pixels(height_ * unknownFractions_[attribute]);
  else if (isNominalAttribute(attribute))
    position = pixels(height_ * valueFraction(attribute, static_cast<std::size_t>(value)));
  else
    position = pixels(height_ * ownUnitsFraction(attribute, value));
}

double CPCModel::getInstanceValue(std::size_t attribute) const {
  checkAttribute(attribute);
  return instanceValues_[attribute];
}

void CPCModel::setInstanceClass(rtzLabel label) {
  setInstanceValue(getClassAttribute(), rtzIsUnknownLabel(label) ? rtzUnknownDouble : static_cast<double>(label));
}

bool CPCModel::hasInstanceValues() const {
  return std::any_of(instanceValues_.begin(), instanceValues_.end(), [](double v) { return !rtzIsUnknownValue(v); });
}

std::string CPCModel::getValueString(std::size_t attribute) const {
  const double value = getInstanceValue(attribute);
  // This test must come first, because getNCName casts the value to an index.
  if (rtzIsUnknownValue(value)) return "Unknown";
  if (isNominalAttribute(attribute)) return getNCName(attribute, value);
  return crt::gcvt(value, 15);
}

std::vector<int> CPCModel::shownWeighted(const std::vector<int>& positions) const {
  std::vector<int> result;
  result.reserve(shown_.size());
  // Negative heights pass unweighted. Multiplied by a weight of 0.1, -1 would be truncated to 0
  // and look like a place at the bottom of the axis.
  for (std::size_t k : shown_) result.push_back(positions[k] < 0 ? positions[k] : pixels(positions[k] * weights_[k]));
  return result;
}

std::vector<int> CPCModel::instancePositions() const { return shownWeighted(instancePositions_); }

rtzLabel CPCModel::classifyInstance(int nominalDistanceMode, int distanceMode, unsigned k, int weightsMode) {
  rtzNNLearnedData learned(nominalDistanceMode, distanceMode, k, weightsMode);
  rtzNearestNeightBour algorithm;
  // Stopped before the calculated weights are read below, so that a running calculation does not
  // change them meanwhile.
  stopWeightCalculation();
  // The destructor clears the flag on every way out, so an exception from training or classifying
  // does not leave the model reporting that it is still classifying.
  struct Classifying {
    bool& flag;
    explicit Classifying(bool& f) : flag(f) { flag = true; }
    ~Classifying() { flag = false; }
  } classifying(classifying_);

  algorithm.trainWithWeights(learned, *set_, weightsMode == 2 ? weights_ : calculation_.getWeights());
  const std::size_t itemSize = set_->getItemSize();
  // The query is a copy, so the scaling below leaves the stored instance in its own units.
  rtzItem query(instanceValues_.begin(), instanceValues_.begin() + static_cast<std::ptrdiff_t>(itemSize));
  // Known continuous values are brought to the scale of the training items: 35 in a range of 10 to
  // 60 becomes 0.5. Attributes without range are skipped, which avoids a division by zero.
  for (std::size_t i = 0; i < itemSize; ++i)
    if (!rtzIsUnknownValue(query[i]) && !set_->isNominal(i) && !hasZeroRange(i))
      query[i] = (query[i] - set_->getMin(i)) / (set_->getMax(i) - set_->getMin(i));
  neighbours_.clear();
  const rtzLabel label = algorithm.classifyNeighbours(learned, query, neighbours_);
  // Values never entered still have the height -1; setting them to unknown places them. This also
  // makes the instance's class unknown. The label is only returned, so a caller that wants it
  // shown passes it to setInstanceClass afterwards.
  for (std::size_t i = 0; i < itemSize; ++i)
    if (rtzIsUnknownValue(instanceValues_[i])) setInstanceValue(i, rtzUnknownDouble);
  return label;
}

// --- the weight calculation ---

void CPCModel::startWeightCalculation(int nominalDistanceMode, int distanceMode, int weightMode, double border) {
  calculation_.start(nominalDistanceMode, distanceMode, weightMode, border);
}

void CPCModel::stopWeightCalculation() { calculation_.stop(); }

int CPCModel::getCalcState(int& percent) const {
  // Always written, so the caller need not initialise it; it stays 0 unless weights are being
  // calculated.
  percent = 0;
  if (calculation_.isRunning()) {
    percent = calculation_.getProgress();
    return CalculatingWeights;
  }
  return classifying_ ? Classifying : Ready;
}

// --- rules ---

void CPCModel::resetRules() {
  selectedRule_ = -1;
  currentRule_.reset(*set_);
  ruleLower_.assign(attributeCount_, -1);
  ruleUpper_.assign(attributeCount_, -1);
}

void CPCModel::selectRule(std::size_t rule) {
  if (rule >= rules_.size()) throw std::out_of_range("Illegal rule index:" + std::to_string(rule));
  // The current rule is a copy, so later setRuleBound calls do not change the listed rule.
  currentRule_.assign(rules_[rule]);
  selectedRule_ = static_cast<int>(rule);
  calcRulePositions();
}

bool CPCModel::addRule() {
  const std::string conditions = currentRule_.formatConditions(*set_);
  const std::string conclusion = currentRule_.formatConclusion(*set_);
  if (conditions.empty() || conclusion.empty()) return false;
  // Rules are compared by their formatted text, so two that read the same count as one. A rule
  // already listed is not added again, yet the result is still true.
  const bool listed = std::any_of(rules_.begin(), rules_.end(), [&](const CPCRule& rule) {
    return rule.formatConditions(*set_) == conditions && rule.formatConclusion(*set_) == conclusion;
  });
  if (!listed) rules_.push_back(currentRule_);
  return true;
}

void CPCModel::appendRule(const CPCRule& rule) {
  // calcRulePositions asks a selected rule for a bound at every attribute, so the sizes must
  // match.
  if (rule.size() != attributeCount_) throw std::invalid_argument("The rule does not match the attributes");
  rules_.push_back(rule);
}

void CPCModel::deleteRule(std::size_t rule) {
  if (rule >= rules_.size()) throw std::out_of_range("Illegal rule index:" + std::to_string(rule));
  // The selection is dropped whichever rule is deleted, because the indices of the rules behind it
  // move down by one.
  resetRules();
  rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(rule));
}

// For a continuous attribute, successive values 5, 8, 6 and 3 give: from 5; 5 to 8; from 6 with
// the top open again; from 3. Starting from 5 to 8, a 10 widens the range to 5 to 10, and a 3
// widens it to 3 to 8.
void CPCModel::setRuleBound(std::size_t attribute, double value) {
  checkAttribute(attribute);
  CPCRule::Bound& bound = currentRule_.bound(attribute);
  if (isNominalAttribute(attribute)) {
    // An unknown or negative index leaves the rule and its band unchanged.
    if (rtzIsUnknownValue(value) || value < 0) return;
    bound.lower = value;
  } else if (!bound.hasLower() || value < bound.lower) {
    // An upper bound standing without a lower one is dropped, so the first value starts a new
    // range.
    if (!bound.hasLower()) bound.upper = rtzUnknownDouble;
    bound.lower = value;
  } else if (!bound.hasUpper()) {
    bound.upper = value;
  } else if (value <= bound.upper) {
    bound.lower = value;
    bound.upper = rtzUnknownDouble;
  } else {
    bound.upper = value;
  }
  // All attributes are recomputed, not just this one: after resetRules the others hold -1 and now
  // need the full-height band of an open condition.
  calcRulePositions();
}

void CPCModel::calcRulePositions() {
  for (std::size_t k = 0; k < attributeCount_; ++k) {
    const CPCRule::Bound& bound = currentRule_.bound(k);
    if (isNominalAttribute(k)) {
      if (bound.hasLower())
        ruleLower_[k] = ruleUpper_[k] = pixels(height_ * valueFraction(k, static_cast<std::size_t>(bound.lower)));
      else
        ruleLower_[k] = 0, ruleUpper_[k] = height_;
      continue;
    }
    // A bound that cannot be placed leaves its side open.
    ruleLower_[k] = bound.hasLower() ? pixels(height_ * ownUnitsFraction(k, bound.lower), 0) : 0;
    // The fallback is the top here and the bottom for the lower edge, so each side opens outwards.
    ruleUpper_[k] = bound.hasUpper() ? pixels(height_ * ownUnitsFraction(k, bound.upper), height_) : height_;
  }
}

std::vector<int> CPCModel::ruleLowerPositions() const { return shownWeighted(ruleLower_); }

std::vector<int> CPCModel::ruleUpperPositions() const { return shownWeighted(ruleUpper_); }

int CPCModel::ruleClass() const {
  // The class the rule concludes is kept as the lower bound of the class attribute, where
  // setRuleBound puts any nominal value.
  const CPCRule::Bound& bound = currentRule_.bound(getClassAttribute());
  return bound.hasLower() ? static_cast<int>(bound.lower) : -1;
}
