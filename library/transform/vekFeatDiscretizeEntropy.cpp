#include "transform/vekFeatDiscretizeEntropy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>

#include "transform/vekCutPoints.h"
#include "transform/vekTransformRecords.h"

const char* const FactoryParams::EntropyParamList::kindTexts[3] = {"Original", "Cut At Least At Two",
                                                                    "Cut At Least At #(CLASSES)"};

namespace FeatDiscretizeEntropyUtils {

const vekFeatTransform::Factory& Creator::getFactory() const { return Factory::instance(); }

std::unique_ptr<vekFeatTransform> Creator::create() const { return std::make_unique<vekFeatDiscretizeEntropy>(*this); }

Factory::Factory()
    : Factory::vekTransformKindFactory(&vekColumnDiscretizerGroup::instance(), "Entropy Discritezation", "OCTDE") {}

std::unique_ptr<CreatorBase> Factory::createCreator(const FactoryParams::List& list) const {
  return std::make_unique<Creator>(FactoryParams::listAs<FactoryParams::EntropyParamList>(list).kind.getSelected());
}

std::unique_ptr<vekFeatTransform::Creator> Factory::readCreator(std::istream&) const {
  return std::make_unique<Creator>();
}

}  // namespace FeatDiscretizeEntropyUtils

namespace {

// A run of neighbouring distinct values lo .. hi - 1. A cut gives the lower part a new id
// and the upper part keeps the run's own.
struct Run {
  std::size_t lo, hi;
  int id;
};

struct Evaluation {
  bool cut = false;
  std::size_t at = 0;
  // The least entropy of a cut, DBL_MAX for a single value.
  double score = DBL_MAX;
};

int labelsPresent(const std::vector<int>& counts) {
  int k = 0;
  for (int c : counts) k += c > 0;
  return k;
}

Evaluation evaluate(const vekLabelledValues& values, const Run& run, bool force) {
  Evaluation result;
  if (run.hi - run.lo < 2) return result;
  std::vector<int> total, lower(static_cast<std::size_t>(values.getLabelCount()), 0), upper(lower.size());
  values.classCounts(run.lo, run.hi, total);
  const int n = values.examples(run.lo, run.hi);
  std::vector<int> bestLower, bestUpper;
  double lowerEnt = 0, upperEnt = 0;
  int nL = 0;
  for (std::size_t b = run.lo + 1; b < run.hi; ++b) {
    for (std::size_t l = 0; l < lower.size(); ++l) {
      lower[l] += values.labelExamples(b - 1, b, static_cast<int>(l));
      upper[l] = total[l] - lower[l];
    }
    nL += values.examples(b - 1, b);
    const int nU = n - nL;
    const double entL = vekFeatDiscretizeEntropy::entropy(lower, nL), entU = vekFeatDiscretizeEntropy::entropy(upper, nU);
    const double e = (nL * entL + nU * entU) / n;
    if (b == run.lo + 1 || vekFeatDiscretizeEntropy::isLowerEntropy(e, result.score)) {
      result.score = e;
      result.at = b;
      bestLower = lower;
      bestUpper = upper;
      lowerEnt = entL;
      upperEnt = entU;
    }
  }
  const double ent = vekFeatDiscretizeEntropy::entropy(total, n);
  const int k = labelsPresent(total);
  const double threshold = vekFeatDiscretizeEntropy::threshold(n, k, ent, labelsPresent(bestLower), lowerEnt,
                                                               labelsPresent(bestUpper), upperEnt);
  result.cut = (ent - result.score >= threshold || force) && k != 1;
  return result;
}

struct LabelledValue {
  double value;
  int code;
};

// The count tables of labelled values sorted by value, built in key order.
void countSorted(const std::vector<LabelledValue>& sorted, int labelCount, vekValueCountTable& valueCounts,
                 vekValueCountTable& labelCounts, vekClassCountTable& classCounts) {
  const std::vector<int> zeroes(static_cast<std::size_t>(labelCount), 0);
  for (auto run = sorted.begin(); run != sorted.end();) {
    std::vector<int>& counts = classCounts.emplace_hint(classCounts.end(), run->value, zeroes)->second;
    auto end = run;
    for (; end != sorted.end() && !vekValue::less(run->value, end->value); ++end) ++counts[static_cast<std::size_t>(end->code)];
    valueCounts.emplace_hint(valueCounts.end(), run->value, static_cast<int>(end - run));
    run = end;
  }
  std::vector<int> labels(zeroes);
  for (const LabelledValue& v : sorted) ++labels[static_cast<std::size_t>(v.code)];
  for (std::size_t l = 0; l < labels.size(); ++l)
    if (labels[l] > 0) labelCounts.emplace(static_cast<double>(l), labels[l]);
}

// The recursive cutting; the final runs in increasing order.
std::vector<Run> cutColumn(const vekLabelledValues& values, int kind, int labelCount) {
  std::deque<Run> work{{0, values.size(), 0}};
  std::vector<Run> done;
  int ids = 1;
  bool force = kind != 0, cutSomething = false;
  int target = -1, candidate = -1;
  double bestScore = DBL_MAX;
  for (;;) {
    while (!work.empty()) {
      const Run run = work.front();
      work.pop_front();
      if (run.id == target) {
        force = true;
        target = -1;
      }
      const Evaluation e = evaluate(values, run, force);
      force = false;
      if (e.cut) {
        work.push_front({e.at, run.hi, run.id});
        work.push_front({run.lo, e.at, ids++});
        cutSomething = true;
      } else {
        done.push_back(run);
        if (e.score < bestScore) {
          candidate = run.id;
          bestScore = e.score;
        }
      }
    }
    if (kind != 2 || !cutSomething || static_cast<int>(done.size()) >= labelCount) return done;
    work.assign(done.begin(), done.end());
    done.clear();
    target = candidate;
    bestScore = DBL_MAX;
    cutSomething = false;
  }
}

}  // namespace

vekFeatDiscretizeEntropy::vekFeatDiscretizeEntropy(const Creator& creator, vekFeatureIndex key)
    : vekFeatDiscretize(key, creator.getNumberOfIntervals()), kind_(creator.getKind()) {}

void vekFeatDiscretizeEntropy::reset() {
  cutPoints_.clear();
  valueCountTable_.clear();
  labelCountTable_.clear();
  classCountTable_.clear();
  clusters_.clear();
}

void vekFeatDiscretizeEntropy::train(vekDataSet& data, vekFeatureIndex key) {
  vekFeatDiscretize::train(data, key);
  labelCount_ = supervisedLabelCount(data);
  std::vector<LabelledValue> labelled;
  labelled.reserve(data.items().size());
  forEachLabelledValue(data, key, labelCount_, [&](double v, int code) { labelled.push_back({v, code}); });
  if (!labelled.empty()) {
    const double first = labelled.front().value;
    // Stable, so that each run of equal values (0 and -0, say) starts with its first
    // occurrence, the key the tables keep.
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const LabelledValue& a, const LabelledValue& b) { return vekValue::less(a.value, b.value); });
    countSorted(labelled, labelCount_, valueCountTable_, labelCountTable_, classCountTable_);
    const vekLabelledValues values(valueCountTable_, classCountTable_, labelCount_);
    for (const Run& run : cutColumn(values, kind_, labelCount_)) clusters_.push_back(values.cluster(run.lo, run.hi));
    // The first run keeps the upper part at every cut; it got the column's first value first.
    clusters_.back().centre = first;
  }
  cutPoints_ = vekCutPoints::ofClusters(clusters_);
}

double vekFeatDiscretizeEntropy::entropy(const std::vector<int>& counts, int size) {
  double sum = 0.0;
  for (int c : counts) {
    if (c <= 0) continue;
    const double p = static_cast<double>(c) / size;
    sum += p * std::log2(p);
  }
  return 0.0 - sum;
}

double vekFeatDiscretizeEntropy::threshold(int size, int labels, double ent, int lowerLabels, double lowerEnt,
                                           int upperLabels, double upperEnt) {
  const double n = size;
  return std::log2(n - 1) / n +
         (std::log2(std::pow(3.0, labels) - 2) - (labels * ent - lowerLabels * lowerEnt - upperLabels * upperEnt)) / n;
}

double vekFeatDiscretizeEntropy::transformValue(double value) const {
  if (vekValue::isMissing(value)) return value;
  return cutPoints_.empty() ? 0.0 : vekCutPoints::intervalOf(cutPoints_, value);
}

double vekFeatDiscretizeEntropy::inverseValue(double value) const {
  if (vekValue::isMissing(value) || cutPoints_.empty()) return value;
  const auto [low, high] = intervalBounds(vekValue::toCode(value));
  return (low + high) / 2;
}

std::pair<double, double> vekFeatDiscretizeEntropy::intervalBounds(int index) const {
  return vekCutPoints::bounds(cutPoints_, index);
}

int vekFeatDiscretizeEntropy::intervalCount() const { return vekCutPoints::intervalCount(cutPoints_); }

std::string vekFeatDiscretizeEntropy::intervalText(int index, const std::vector<std::string>& bounds) const {
  return vekCutPoints::intervalText(bounds, index);
}

void vekFeatDiscretizeEntropy::readRecord(std::istream& in) { readCutVector(in, cutPoints_); }

void vekFeatDiscretizeEntropy::writeRecord(std::ostream& out) const { writeCutVector(out, cutPoints_); }

std::unique_ptr<vekFeatTransform> vekFeatDiscretizeEntropy::clone() const {
  auto copy = std::make_unique<vekFeatDiscretizeEntropy>(Creator(), getKey());
  copy->setNumberOfIntervals(getNumberOfIntervals());
  copy->cutPoints_ = cutPoints_;
  return copy;
}

const vekFeatTransform::Factory& vekFeatDiscretizeEntropy::getFactory() const {
  return FeatDiscretizeEntropyUtils::Factory::instance();
}
