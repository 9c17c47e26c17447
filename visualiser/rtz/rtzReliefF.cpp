#include "visualiser/rtz/rtzReliefF.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

rtzReliefF::rtzReliefF(int nominalDistanceMode, int distanceMode, int weightMode, double border, unsigned k)
    : params_{nominalDistanceMode, distanceMode, weightMode, border, k == 0 ? 1 : k} {}

rtzReliefF::rtzReliefF(const rtzReliefFParams& params)
    : rtzReliefF(params.nominalDistanceMode, params.distanceMode, params.weightMode, params.border, params.k) {}

void rtzReliefF::setParams(int nominalDistanceMode, int distanceMode, int weightMode, double border, unsigned k) {
  params_ = {nominalDistanceMode, distanceMode, weightMode, border, k == 0 ? 1 : k};
  cancel_ = false;
  progress_ = 0;
  m_ = L_ = F_ = 0;
  set_.clear();
  attributes_.clear();
  nearest_.clear();
}

bool rtzReliefF::calcWeights(const rtzVectorTS& set, std::vector<double>& weights) {
  set_ = set;
  std::vector<double> result;
  if (!run(result)) return false;
  weights = std::move(result);
  return true;
}

void rtzReliefF::prepare() {
  m_ = set_.getItemCount();
  F_ = set_.getItemSize();
  L_ = set_.getLabelRange();
  values_.resize(m_ * F_);
  labelOf_.assign(m_, none);
  unknowns_.assign(m_, 0);
  labelCounts_.assign(L_, 0.0);
  labelledCount_ = 0;
  for (std::size_t n = 0; n < m_; ++n) {
    const rtzItem& item = set_.getItem(n);
    std::copy(item.begin(), item.end(), values_.begin() + static_cast<std::ptrdiff_t>(n * F_));
    unknowns_[n] = static_cast<unsigned>(std::count_if(item.begin(), item.end(), rtzIsUnknownValue));
    const rtzLabel label = set_.getLabel(n);
    if (rtzIsUnknownLabel(label)) continue;
    labelOf_[n] = label;
    labelCounts_[label] += 1.0;
    ++labelledCount_;
  }
  attributes_.clear();
  attributes_.resize(F_);
  for (std::size_t f = 0; f < F_; ++f) prepareAttribute(f);
  nearest_.assign(L_, {});
}

void rtzReliefF::prepareAttribute(std::size_t f) {
  Attribute& attribute = attributes_[f];
  attribute.nominal = set_.isNominal(f);
  if (!attribute.nominal) return;
  std::map<double, std::size_t> known;
  attribute.valueOf.assign(m_, none);
  for (std::size_t n = 0; n < m_; ++n) {
    const double v = values_[n * F_ + f];
    if (rtzIsUnknownValue(v)) continue;
    const std::size_t value = known.try_emplace(v, known.size()).first->second;
    attribute.valueOf[n] = value;
    if (attribute.valueLabelCounts.size() < (value + 1) * L_) attribute.valueLabelCounts.resize((value + 1) * L_, 0.0);
    if (labelOf_[n] != none) attribute.valueLabelCounts[value * L_ + labelOf_[n]] += 1.0;
  }
  attribute.bothUnknown.assign(L_ * L_, 1.0);
  for (std::size_t c1 = 0; c1 < L_; ++c1)
    for (std::size_t c2 = 0; c2 < L_; ++c2)
      for (std::size_t v = 0; v < known.size(); ++v)
        attribute.bothUnknown[c1 * L_ + c2] -= probability(attribute, v, c1) * probability(attribute, v, c2);
  if (params_.nominalDistanceMode == 1) {
    rtzMVDMDistance& table = mvdmOf(f);
    attribute.mvdmRow.resize(m_);
    for (std::size_t n = 0; n < m_; ++n) attribute.mvdmRow[n] = table.indexOf(values_[n * F_ + f]);
  }
}

rtzMVDMDistance& rtzReliefF::mvdmOf(std::size_t f) {
  Attribute& attribute = attributes_[f];
  if (!attribute.mvdm) attribute.mvdm = std::make_unique<rtzMVDMDistance>(f, set_, 1.0);
  return *attribute.mvdm;
}

double rtzReliefF::probability(const Attribute& attribute, std::size_t value, std::size_t label) const {
  if (labelCounts_[label] == 0.0) return 0.0;
  return attribute.valueLabelCounts[value * L_ + label] / labelCounts_[label];
}

double rtzReliefF::diff(std::size_t i, std::size_t j, std::size_t f) const {
  if (i == j) return 0.0;
  const double a = values_[i * F_ + f], b = values_[j * F_ + f];
  const bool knownA = !rtzIsUnknownValue(a), knownB = !rtzIsUnknownValue(b);
  const Attribute& attribute = attributes_[f];
  if (knownA && knownB) {
    if (!attribute.nominal) return std::fabs(a - b);
    switch (params_.nominalDistanceMode) {
      case 0:
        return a == b ? 0.0 : 1.0;
      case 1:
        return attribute.mvdm->distanceAt(attribute.mvdmRow[i], attribute.mvdmRow[j]);
      default:
        return 0.5;
    }
  }
  if (!attribute.nominal) return 0.5;
  if (knownA) return 1.0 - probability(attribute, attribute.valueOf[i], labelOf_[j]);
  if (knownB) return 1.0 - probability(attribute, attribute.valueOf[j], labelOf_[i]);
  return attribute.bothUnknown[labelOf_[i] * L_ + labelOf_[j]];
}

double rtzReliefF::distanceWithin(std::size_t i, std::size_t j, double bound) const {
  double sum = 0.0;
  for (std::size_t f = 0; f < F_; ++f) {
    const double d = diff(i, j, f);
    sum += params_.distanceMode == 1 ? d : d * d;
    if (sum > bound) break;
  }
  return sum;
}

void rtzReliefF::findNearest(std::size_t i) {
  // Nearest first: by distance, then fewer unknown values, then the lower index.
  auto before = [](const Neighbour& a, const Neighbour& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.unknowns != b.unknowns) return a.unknowns < b.unknowns;
    return a.index < b.index;
  };
  const double farthest = static_cast<double>(F_) + 2.0;
  const std::size_t k = params_.k;
  for (auto& list : nearest_) list.clear();
  for (std::size_t j = 0; j < m_; ++j) {
    if (j == i || labelOf_[j] == none) continue;
    std::vector<Neighbour>& list = nearest_[labelOf_[j]];
    const bool full = list.size() == k;
    const double distance = distanceWithin(i, j, full ? list.back().distance : farthest);
    const Neighbour candidate{distance, unknowns_[j], j};
    if (!(distance < farthest) || (full && !before(candidate, list.back()))) continue;
    list.insert(std::upper_bound(list.begin(), list.end(), candidate, before), candidate);
    if (list.size() > k) list.pop_back();
  }
}

void rtzReliefF::addContribution(std::size_t i, std::vector<double>& weights) const {
  const std::size_t c = labelOf_[i];
  const double m = static_cast<double>(labelledCount_);
  const double mk = m * static_cast<double>(params_.k);
  const double pc = labelCounts_[c] / m;
  for (std::size_t f = 0; f < F_; ++f) {
    double hits = 0.0;
    for (const Neighbour& hit : nearest_[c]) hits += diff(i, hit.index, f);
    weights[f] -= hits / mk;
    for (std::size_t c2 = 0; c2 < L_; ++c2) {
      if (c2 == c || labelCounts_[c2] == 0.0) continue;
      double misses = 0.0;
      for (const Neighbour& miss : nearest_[c2]) misses += diff(i, miss.index, f);
      weights[f] += labelCounts_[c2] / m / (1.0 - pc) * misses / mk;
    }
  }
}

void rtzReliefF::mapWeights(std::vector<double>& weights, int weightMode, double border) {
  if (weights.empty()) return;
  if (weightMode == 0) {
    const auto [low, high] = std::minmax_element(weights.begin(), weights.end());
    const double min = *low, max = *high;
    for (double& w : weights) w = w > 0 ? w / max : w - min;
  } else {
    for (double& w : weights) w = w > border ? 1.0 : 0.0;
  }
}

bool rtzReliefF::run(std::vector<double>& weights) {
  prepare();
  weights.assign(F_, 0.0);
  for (std::size_t i = 0; i < m_; ++i) {
    progress_.store(static_cast<int>(100 * (i + 1) / m_), std::memory_order_relaxed);
    if (cancel_.load(std::memory_order_relaxed)) return false;
    if (labelOf_[i] == none) continue;
    findNearest(i);
    if (cancel_.load(std::memory_order_relaxed)) return false;
    addContribution(i, weights);
  }
  mapWeights(weights, params_.weightMode, params_.border);
  return true;
}

void rtzReliefF::checkFeature(std::size_t feature) const {
  if (feature >= set_.getItemSize()) throw std::runtime_error("Incorect feature index!");
}

double rtzReliefF::calcNominalDistance(double a, double b, std::size_t feature) {
  checkFeature(feature);
  if (!set_.isNominal(feature)) throw std::runtime_error("calcNominalDistance is N/A for continuous feature");
  switch (params_.nominalDistanceMode) {
    case 0:
      return a == b ? 0.0 : 1.0;
    case 1:
      return calcMVDMDistance(a, b, feature);
    default:
      return 0.5;
  }
}

double rtzReliefF::calcMVDMDistance(double a, double b, std::size_t feature) {
  checkFeature(feature);
  if (!set_.isNominal(feature)) throw std::runtime_error("calcMVDMDistance is N/A for continuous feature");
  if (attributes_.size() < set_.getItemSize()) attributes_.resize(set_.getItemSize());
  return mvdmOf(feature).valueDistance(a, b);
}

double rtzReliefF::calcMax(std::size_t feature) const {
  checkFeature(feature);
  if (set_.isNominal(feature)) throw std::runtime_error("calcMax is N/A for nominal feature");
  return set_.knownMaximum(feature);
}

double rtzReliefF::calcMin(std::size_t feature) const {
  checkFeature(feature);
  if (set_.isNominal(feature)) throw std::runtime_error("calcMin is N/A for nominal feature");
  return set_.knownMinimum(feature);
}
